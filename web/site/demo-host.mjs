// A stand-in for the partner platform's page: it hosts the game in a frame and answers its calls
// through the bridge's message contract (host-bridge.mjs): the handshake, sign-in when the player
// presses "Sign in", one save per player in this page's storage, the certificate's printing (the
// browser's print dialog) and screenshots. With ?silent it never answers, as a broken host would.
const EMPTY_SAVE = '{ "empty":"true" }';
const frame = document.getElementById('host-game');
const status = document.getElementById('host-status');
const silent = new URLSearchParams(window.location.search).has('silent');
const log = [];
window.demoHost = {log};

let pendingLogin = false;

function player() {
  return document.getElementById('host-player').value.trim() || 'demo-student';
}

function answer(method, argument) {
  const message = {type: 'first-term:invoke', target: 'LumenpadConnector', method};
  if (argument !== undefined) message.argument = argument;
  if (method === 'CaptureImage') message.target = 'Pictojot';
  frame.contentWindow.postMessage(message, window.location.origin);
  log.push({answer: method, argument});
}

const functions = {
  'lumenpad.init': () => answer('Init_Success', 'true'),
  'lumenpad.login': () => {
    pendingLogin = true;
    status.textContent = 'The game asks the player to sign in.';
  },
  'lumenpad.getSaves': () => answer('GetSaves_Success', localStorage.getItem('demo-host:save:' + player()) || EMPTY_SAVE),
  'lumenpad.save': (data) => {
    localStorage.setItem('demo-host:save:' + player(), data);
    answer('Save_Success');
  },
  'lumenpad.newGame': (marker) => {
    localStorage.setItem('demo-host:save:' + player(), marker);
    answer('NewGame_Success');
  },
  captureReady: () => {
    document.getElementById('host-capture').disabled = false;
  },
  sendImage: (base64) => {
    document.getElementById('host-screenshot').src = 'data:image/jpeg;base64,' + base64;
    status.textContent = 'Screenshot received.';
  },
  printImage: (base64) => {
    const image = document.getElementById('host-certificate');
    image.onload = () => window.print();
    image.src = 'data:image/png;base64,' + base64;
  },
  goToLogin: () => document.getElementById('host-player').focus(),
  goToRegister: () => document.getElementById('host-player').focus(),
};

window.addEventListener('message', (event) => {
  if (event.source !== frame.contentWindow || event.origin !== window.location.origin) return;
  const data = event.data;
  if (!data || data.type !== 'first-term:call' || typeof data.function !== 'string') return;
  log.push({call: data.function, arguments: data.arguments});
  if (silent) return;
  const handler = functions[data.function];
  if (handler) handler(...(Array.isArray(data.arguments) ? data.arguments : []));
});

document.getElementById('host-login').addEventListener('submit', (event) => {
  event.preventDefault();
  if (!pendingLogin) return;
  pendingLogin = false;
  answer('Login_Success');
  status.textContent = 'Signed in as ' + player() + '.';
});
document.getElementById('host-refuse').addEventListener('click', () => {
  if (!pendingLogin) return;
  pendingLogin = false;
  answer('Login_Failure');
  status.textContent = 'Sign-in refused.';
});
document.getElementById('host-capture').addEventListener('click', () => answer('CaptureImage'));
