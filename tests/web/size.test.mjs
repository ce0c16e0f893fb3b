// What a school's network carries for one start of the game, compressed as served: at most 4 MB.
// The time to an interactive title menu is printed for docs/BENCHMARKS.md, not held to a limit here.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {launch, reachTitleMenu, serve} from './support.mjs';

const LIMIT = 4 * 1024 * 1024;

test('a first visit transfers at most 4 MB, page, wasm and assets together', async () => {
  const site = await serve();
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    const started = Date.now();
    await page.goto(site.url);
    await page.waitForFunction(() => window.Module && window.Module.firstTermReady, null, {timeout: 60000});
    const running = Date.now() - started;
    await reachTitleMenu(page);
    const menu = Date.now() - started;
    await page.evaluate(() => navigator.serviceWorker.ready);
    const total = [...site.sent.values()].reduce((sum, bytes) => sum + bytes, 0);
    console.log(`web: ${(total / 1048576).toFixed(2)} MB transferred; running after ${running} ms, title menu after ${menu} ms`);
    for (const [file, bytes] of [...site.sent.entries()].sort((a, b) => b[1] - a[1]).slice(0, 4)) {
      console.log(`web:   ${file} ${(bytes / 1048576).toFixed(2)} MB`);
    }
    assert.ok(site.sent.has('first-term.wasm') && site.sent.has('first-term.data'));
    assert.ok(total <= LIMIT, `${total} bytes transferred`);
  } finally {
    await browser.close();
    site.server.close();
  }
});
