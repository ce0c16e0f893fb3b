// Writes the built site's file list and a version drawn from their contents into its service
// worker, so a new build replaces the offline copy and an unchanged one keeps it.
// Usage: node web/tools/stamp.mjs SITE_FOLDER
import {createHash} from 'node:crypto';
import {readdirSync, readFileSync, statSync, writeFileSync} from 'node:fs';
import {join, relative} from 'node:path';

const site = process.argv[2];
const worker = join(site, 'service-worker.js');

function list(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? list(path) : [relative(site, path)];
  });
}

const files = list(site)
  .filter((file) => file !== 'service-worker.js')
  .sort();
const hash = createHash('sha256');
for (const file of files) hash.update(file).update(readFileSync(join(site, file)));
const version = hash.digest('hex').substring(0, 16);
const source = readFileSync(worker, 'utf8')
  .replace(/const VERSION = '[^']*';/, `const VERSION = '${version}';`)
  .replace(/const FILES = \[[^\]]*\];/, `const FILES = ${JSON.stringify(['index.html', ...files.filter((f) => f !== 'index.html')])};`);
writeFileSync(worker, source);
console.log(`stamp: ${files.length} files, version ${version}`);
