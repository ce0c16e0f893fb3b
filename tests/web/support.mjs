// What the browser tests share: the built site served on loopback with a test web service beside
// it, and Debian's Chromium driven headless through playwright-core (no browser is downloaded).
import {createHmac} from 'node:crypto';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {startSite} from '../../web/tools/serve.mjs';

const require = createRequire(join(dirname(fileURLToPath(import.meta.url)), '../../web/package.json'));
const {chromium} = require('playwright-core');

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE = process.env.FT_WEB_SITE || join(ROOT, 'build/web');
export const CHROMIUM = process.env.FT_CHROMIUM || '/usr/bin/chromium';

// The loopback stand-in for the publisher's web service: it checks every signature with the key
// and domain of the game's own configuration, knows one player, and resumes a signed-in session
// whose id the connect request's cookie names.
export function testService({user = 'student', password = 'civics', uid = 42} = {}) {
  const config = JSON.parse(readFileSync(join(ROOT, 'assets/WebConfig.json'), 'utf8'));
  const calls = [];
  const sessions = new Map();
  let next = 1;
  const reply = (response, status, body) => {
    response.writeHead(status, {'Content-Type': 'application/json'}).end(typeof body === 'string' ? body : JSON.stringify(body));
  };
  const handler = (request, body, response, url) => {
    const path = url.pathname.replace(/^\/service\//, '');
    if (path === 'system/connect') {
      const cookie = request.headers.cookie || '';
      calls.push({method: 'system.connect', signed: null, cookie});
      const remembered = /(?:^|;\s*)([^=;\s]+)=([^;]*)/g;
      for (const [, name, value] of cookie.matchAll(remembered)) {
        if (name === config.cookie && sessions.get(value)) return reply(response, 200, {sessid: value, user: {uid: sessions.get(value)}});
      }
      const sessid = 'session' + next++;
      sessions.set(sessid, 0);
      return reply(response, 200, {sessid, user: {uid: 0}});
    }
    let call;
    try {
      call = JSON.parse(body.toString('utf8'));
    } catch (e) {
      return reply(response, 400, {error: 'not JSON'});
    }
    const method = path.replace(/\//g, '.');
    const expected = createHmac('sha256', config.apiKey || '')
      .update(`${call.domain_time_stamp};${config.domain};${call.nonce};${method}`)
      .digest('hex');
    const signed = call.hash === expected && call.domain_name === config.domain;
    calls.push({method, signed, body: call});
    if (!signed) return reply(response, 403, {error: 'bad signature'});
    if (method === 'user.login') {
      if (call.username !== user || call.password !== password) return reply(response, 401, {error: 'unknown user'});
      const sessid = 'session' + next++;
      sessions.set(sessid, uid);
      calls.at(-1).sessid = sessid;
      return reply(response, 200, {sessid, user: {uid, name: 'Student', roles: {2: 'authenticated user'}}});
    }
    if (method === 'tracking.listSaves') return reply(response, 200, {saves: []});
    return reply(response, 200, {ok: 'true'});
  };
  return {calls, handler, cookie: config.cookie};
}

// Serves the site; `settings` replaces its site.json, `routes` adds handlers by path prefix.
export async function serve({settings = null, routes = {}} = {}) {
  const all = {...routes};
  if (settings) {
    all['/site.json'] = (request, body, response) => {
      response.writeHead(200, {'Content-Type': 'application/json'}).end(JSON.stringify(settings));
    };
  }
  return startSite(SITE, {routes: all});
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'ft-chromium-'));
  const args = [
    '--headless=new',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--autoplay-policy=document-user-activation-required',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    // The driver's own default lets sound start without a click; browsers in schools do not.
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
    args,
    viewport: {width: 1280, height: 720},
    deviceScaleFactor: 1,
  });
  const close = async () => {
    await context.close();
    rmSync(profile, {recursive: true, force: true});
  };
  return {context, close};
}

// The page's mirrored controls, as the accessibility layer holds them.
export function control(page, role, name) {
  return page.locator(`#first-term-access [role="${role}"][aria-label="${name}"]`);
}

// The names Chromium's accessibility tree gives the nodes of a role, read through the DevTools protocol.
export async function accessibleNames(page, role) {
  const session = await page.context().newCDPSession(page);
  try {
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    return nodes.filter((node) => !node.ignored && node.role && node.role.value === role).map((node) => (node.name ? node.name.value : ''));
  } finally {
    await session.detach();
  }
}

// Waits until the title menu's buttons are in the accessibility layer, past the splash.
export async function reachTitleMenu(page, timeout = 60000) {
  await control(page, 'button', 'New Game').waitFor({state: 'attached', timeout});
}

// How far two pictures of the same size are apart, measured in the browser: the mean absolute
// difference of the colour channels (0 to 255), and the share of pixels whose channels all lie
// within 32 of the other picture's.
export async function compareImages(page, first, second) {
  return page.evaluate(
    async ([a, b]) => {
      const load = async (base64) => {
        // An image element, not fetch: the page's policy allows data: images but no such connections.
        const bitmap = new Image();
        bitmap.src = 'data:image/png;base64,' + base64;
        await bitmap.decode();
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const ctx = canvas.getContext('2d');
        ctx.drawImage(bitmap, 0, 0);
        return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const [x, y] = [await load(a), await load(b)];
      if (x.width !== y.width || x.height !== y.height) return {sameSize: false};
      let sum = 0;
      let close = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        let worst = 0;
        for (let c = 0; c < 3; c++) {
          const d = Math.abs(x.data[i + c] - y.data[i + c]);
          sum += d;
          worst = Math.max(worst, d);
        }
        if (worst <= 32) close++;
      }
      const pixels = x.data.length / 4;
      return {sameSize: true, meanDifference: sum / (pixels * 3), closeShare: close / pixels};
    },
    [first.toString('base64'), second.toString('base64')]
  );
}
