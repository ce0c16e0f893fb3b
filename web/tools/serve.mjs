// Serves a built web site on 127.0.0.1, compressed as a web server would, with the types browsers
// need (application/wasm for streaming compilation). Extra routes (a test's web service) may be added.
// Usage: node web/tools/serve.mjs SITE_FOLDER [PORT]   (port 0 or none: any free port)
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Starts the server; `routes` maps a path prefix to a handler(request, body, response).
// Resolves to {server, port, url, sent} where sent counts the bytes of each file sent.
export function startSite(folder, {port = 0, routes = {}} = {}) {
  const root = resolve(folder);
  const compressed = new Map();
  const sent = new Map();
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    for (const [prefix, handler] of Object.entries(routes)) {
      if (url.pathname.startsWith(prefix)) {
        const chunks = [];
        for await (const chunk of request) chunks.push(chunk);
        return handler(request, Buffer.concat(chunks), response, url);
      }
    }
    const relative = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
    const file = normalize(join(root, relative));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      let body = await readFile(file);
      const headers = {'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
      if ((request.headers['accept-encoding'] || '').includes('gzip')) {
        if (!compressed.has(file)) compressed.set(file, gzipSync(body, {level: 9}));
        body = compressed.get(file);
        headers['Content-Encoding'] = 'gzip';
      }
      sent.set(relative, body.length);
      response.writeHead(200, headers).end(body);
    } catch (e) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('Not found');
    }
  });
  return new Promise((done) => {
    server.listen(port, '127.0.0.1', () => {
      const actual = server.address().port;
      done({server, port: actual, url: `http://127.0.0.1:${actual}/`, sent});
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 0);
  const site = await startSite(folder, {port});
  console.log(`web: serving ${folder} at ${site.url} (Ctrl+C stops)`);
}
