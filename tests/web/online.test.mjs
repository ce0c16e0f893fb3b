// The web build's online paths in a real Chromium: the web service over fetch with signed calls, a
// remembered sign-in resumed across a reload, the partner host's handshake and sign-in through the
// demo host page, an image handed to the page, and a service or host that fails leaving the game
// playable.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {control, launch, reachTitleMenu, serve, testService} from './support.mjs';

let browser;

const gameFrame = (page) => page.frames().find((frame) => frame.url().endsWith('/index.html'));

// Signs the test service's player in from the login view the game opens on.
async function signIn(page) {
  // Connected without a user, the game starts on the login view.
  const login = control(page, 'button', 'Sign In').first();
  await login.waitFor({state: 'attached', timeout: 60000});
  await login.focus();
  await page.keyboard.press('Enter');
  // The fields by pointer and keys, and Enter to go on: a mirrored button's activation reaches the
  // game ahead of keys still on their way, so it would send the form before the password is in.
  const user = page.locator('#first-term-access [role="textbox"][aria-label="Your username"]');
  await user.waitFor({state: 'attached', timeout: 20000});
  const box = await user.boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await page.keyboard.type('student');
  await page.keyboard.press('Enter');
  await page.keyboard.type('civics');
  await page.keyboard.press('Enter');
}

before(async () => {
  browser = await launch();
});

after(async () => {
  await browser.close();
});

test('a player signs in to the loopback web service, every call signed as the service checks', async () => {
  const service = testService();
  const site = await serve({settings: {service: 'service/'}, routes: {'/service/': service.handler}});
  const page = await browser.context.newPage();
  try {
    await page.goto(site.url);
    await signIn(page);
    await reachTitleMenu(page);
    const login_call = service.calls.find((call) => call.method === 'user.login');
    assert.ok(login_call, 'the game called user.login');
    assert.equal(login_call.signed, true);
    assert.ok(service.calls.filter((c) => c.signed !== null).every((c) => c.signed), JSON.stringify(service.calls));
  } finally {
    await page.close();
    site.server.close();
  }
});

test('a remembered sign-in resumes after a reload, the browser sending its session id as the cookie', async () => {
  const service = testService();
  const site = await serve({settings: {service: 'service/'}, routes: {'/service/': service.handler}});
  const page = await browser.context.newPage();
  try {
    await page.goto(site.url);
    await signIn(page);
    await reachTitleMenu(page);
    const {sessid} = service.calls.find((call) => call.method === 'user.login' && call.sessid);
    await page.reload();
    // The service knows the session again, so the game asks whether to go on as its player.
    const carryOn = control(page, 'button', 'CONTINUE');
    await carryOn.waitFor({state: 'attached', timeout: 60000});
    const connects = service.calls.filter((call) => call.method === 'system.connect');
    assert.deepEqual(
      connects.map((call) => call.cookie),
      ['', `${service.cookie}=${sessid}`]
    );
    await carryOn.focus();
    await page.keyboard.press('Enter');
    await reachTitleMenu(page);
    const resumed = service.calls.slice(service.calls.indexOf(connects[1]) + 1);
    assert.ok(resumed.some((call) => call.method === 'tracking.registerStats'), JSON.stringify(resumed));
    assert.ok(resumed.every((call) => call.body.sessid === sessid), JSON.stringify(resumed));
    // The cookie was the connect request's alone and went with it.
    const cookies = await browser.context.cookies();
    assert.deepEqual(cookies.filter((cookie) => cookie.name === service.cookie), []);
  } finally {
    await page.close();
    site.server.close();
  }
});

test('a service that answers garbage or not at all leaves the game playable offline', async () => {
  for (const handler of [
    (request, body, response) => response.writeHead(200, {'Content-Type': 'application/json'}).end('{not json'),
    (request, body, response) => response.writeHead(500).end(),
  ]) {
    const site = await serve({settings: {service: 'service/'}, routes: {'/service/': handler}});
    const page = await browser.context.newPage();
    try {
      await page.goto(site.url);
      await reachTitleMenu(page);
    } finally {
      await page.close();
      site.server.close();
    }
  }
});

test('the demo host page shakes hands, signs the player in, receives a screenshot and the certificate to print', async () => {
  const site = await serve();
  const page = await browser.context.newPage();
  try {
    await page.goto(site.url + 'demo-host.html');
    await page.waitForFunction(() => window.demoHost.log.some((e) => e.call === 'lumenpad.login'), null, {timeout: 60000});
    await page.click('#host-sign-in');
    await page.waitForFunction(() => window.demoHost.log.some((e) => e.call === 'lumenpad.getSaves'), null, {timeout: 20000});
    const calls = await page.evaluate(() => window.demoHost.log.filter((e) => e.call).map((e) => e.call));
    assert.deepEqual(calls.slice(0, 1), ['lumenpad.init']);
    assert.ok(calls.includes('captureReady'));
    await reachTitleMenu(gameFrame(page));
    await page.click('#host-capture');
    await page.waitForFunction(() => document.getElementById('host-screenshot').src.startsWith('data:image/jpeg;base64,/9j/'), null, {
      timeout: 20000,
    });
    // The certificate goes out as "printImage"; the host shows it alone and opens the print dialog.
    await page.evaluate(() => {
      window.printed = 0;
      window.print = () => window.printed++;
    });
    const certificate = await gameFrame(page).evaluate(() => {
      const canvas = document.createElement('canvas');
      canvas.width = 4;
      canvas.height = 3;
      return canvas.toDataURL('image/png').split(',')[1];
    });
    await gameFrame(page).evaluate((image) => window.FirstTermHost.call('printImage', [image]), certificate);
    await page.waitForFunction(() => window.printed === 1, null, {timeout: 10000});
    assert.equal(await page.evaluate(() => document.getElementById('host-certificate').naturalWidth), 4);
  } finally {
    await page.close();
    site.server.close();
  }
});

test('a host page that never answers leaves the game playable', async () => {
  const site = await serve();
  const page = await browser.context.newPage();
  try {
    await page.goto(site.url + 'demo-host.html?silent');
    await reachTitleMenu(gameFrame(page));
    assert.ok(await page.evaluate(() => window.demoHost.log.some((e) => e.call === 'lumenpad.init')));
  } finally {
    await page.close();
    site.server.close();
  }
});
