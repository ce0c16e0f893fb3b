// Starts the game in the page: the site's settings, the host bridge and its hashing library, the
// accessibility layer, the offline cache, then the game itself (first-term.js and its wasm and data).
import {hmac} from './vendor/noble-hashes/hmac.js';
import {sha256} from './vendor/noble-hashes/sha2.js';
import {FirstTermHost} from './host-bridge.mjs';
import {AccessLayer} from './access.mjs';

const status = document.getElementById('first-term-status');

async function siteSettings() {
  try {
    const response = await fetch('site.json', {cache: 'no-cache'});
    return response.ok ? await response.json() : {};
  } catch (e) {
    return {};
  }
}

const site = await siteSettings();
window.FirstTermSite = {service: typeof site.service === 'string' ? site.service : ''};
FirstTermHost.configure({
  hostOrigins: Array.isArray(site.hostOrigins) ? site.hostOrigins : [],
  hmacSha256: (key, message) => hmac(sha256, key, message),
});
window.FirstTermHost = FirstTermHost;
const access = new AccessLayer(document.getElementById('first-term-access'), document.getElementById('first-term-announce'));
FirstTermHost.onAnnounce = (state) => access.update(state);

if ('serviceWorker' in navigator && window.location.protocol !== 'file:') {
  navigator.serviceWorker.register('service-worker.js').catch((e) => console.warn('Offline cache unavailable: ' + e.message));
}

window.Module = {
  canvas: document.getElementById('first-term-canvas'),
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  setStatus: (text) => {
    if (text) status.textContent = text;
  },
  onRuntimeInitialized: () => {
    status.hidden = true;
    window.Module.firstTermReady = true;
    FirstTermHost.flush();
  },
  onAbort: (what) => {
    status.hidden = false;
    status.textContent = 'First Term stopped: ' + what;
  },
};

const script = document.createElement('script');
script.src = 'first-term.js';
script.onerror = () => {
  status.textContent = 'First Term could not be loaded. Check the connection and reload the page.';
};
document.body.appendChild(script);
