// The web build in a real Chromium: start, title menu, a new game by the accessibility layer alone,
// saves across a reload, sound after the first click, and offline starts.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {accessibleNames, compareImages, control, launch, reachTitleMenu, serve} from './support.mjs';

// The desktop's pictures of the views at 1280x720 (first-term --gallery), made by scripts/test-web.
const GALLERY = process.env.FT_WEB_GALLERY;

let site;
let browser;

before(async () => {
  site = await serve();
  browser = await launch();
});

after(async () => {
  await browser.close();
  site.server.close();
});

test('the page reaches the title menu, whose buttons a screen reader finds by name', async () => {
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.url);
  await reachTitleMenu(page);
  const buttons = await accessibleNames(page, 'button');
  for (const name of ['New Game', 'Credits']) assert.ok(buttons.includes(name), `${name} is in the accessibility tree`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('sound runs once the player has clicked', async () => {
  const page = await browser.context.newPage();
  await page.goto(site.url);
  await reachTitleMenu(page);
  // Headless Chromium lets sound start by itself; a school's browser holds it back like this.
  await page.evaluate(() => window.Module.firstTermAudio.suspend());
  assert.equal(await page.evaluate(() => window.Module.firstTermAudio.state), 'suspended');
  await page.mouse.click(5, 5);
  await page.waitForFunction(() => window.Module.firstTermAudio.state === 'running', null, {timeout: 10000});
  await page.close();
});

test('a new game started through mirrored elements alone reaches the map, and its save outlives a reload', async () => {
  const page = await browser.context.newPage();
  await page.goto(site.url);
  await reachTitleMenu(page);
  const activate = async (role, name, timeout = 20000) => {
    const element = control(page, role, name).first();
    await element.waitFor({state: 'attached', timeout});
    await element.focus();
    await page.keyboard.press('Enter');
  };
  await activate('button', 'New Game');
  await activate('button', 'NORMAL');
  await control(page, 'radio', 'Candidate 0').waitFor({state: 'attached', timeout: 20000});
  const cards = await accessibleNames(page, 'radio');
  assert.ok(cards.includes('Candidate 0') && cards.includes('Candidate 11'), 'the avatar cards are in the accessibility tree');
  await activate('radio', 'Candidate 0');
  await activate('button', 'Confirm');
  // The opening news comes first: the player reads it through, line by line.
  const next = control(page, 'button', 'Next');
  for (const until = Date.now() + 60000; (await next.count()) === 0 && Date.now() < until; ) {
    const more = await accessibleNames(page, 'button');
    const proceed = more.find((name) => name.toLowerCase() === 'continue');
    if (proceed) await activate('button', proceed, 5000).catch(() => {});
    await page.waitForTimeout(250);
  }
  // On the map, the aide greets the new President: read out, and its button mirrored.
  await next.waitFor({state: 'attached', timeout: 30000});
  await page.waitForFunction(() => document.getElementById('first-term-announce').textContent.includes('Welcome'), null, {
    timeout: 10000,
  });
  const texts = await accessibleNames(page, 'paragraph');
  assert.ok(texts.some((text) => text.startsWith('Welcome')) || (await page.locator('#first-term-access p', {hasText: 'Welcome'}).count()) > 0);
  assert.ok(await page.evaluate(() => localStorage.getItem('first-term:anon') !== null), 'the new game was saved');
  await page.reload();
  await reachTitleMenu(page);
  await control(page, 'button', 'Resume').waitFor({state: 'attached', timeout: 20000});

  // With its three buttons the menu is the desktop gallery's picture of it, drawn by another backend.
  {
    assert.ok(GALLERY, 'FT_WEB_GALLERY names the desktop gallery; scripts/test-web makes it');
    await page.mouse.move(1, 1);
    await page.waitForTimeout(1500);
    const drawn = await page.locator('#first-term-canvas').screenshot();
    const result = await compareImages(page, drawn, readFileSync(join(GALLERY, 'TitleMenuView.png')));
    console.log(`web: title menu against the desktop gallery: ${JSON.stringify(result)}`);
    assert.ok(result.sameSize);
    assert.ok(result.meanDifference < 4, `mean channel difference ${result.meanDifference}`);
    assert.ok(result.closeShare > 0.95, `share of close pixels ${result.closeShare}`);
  }
  await page.close();
});

test('after its first load the game starts offline', async () => {
  const page = await browser.context.newPage();
  await page.goto(site.url);
  await reachTitleMenu(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 20000}).catch(() => page.reload());
  await browser.context.setOffline(true);
  try {
    await page.reload();
    await reachTitleMenu(page);
  } finally {
    await browser.context.setOffline(false);
  }
  await page.close();
});
