// The bridge between the game and a page that hosts it. The one place where the game's calls to a
// hosting page leave and the page's answers come in.
//
// Contract
// --------
// Game to page: the game calls page functions by name, each with a list of text arguments:
//   "lumenpad.init", "lumenpad.login", "lumenpad.getSaves", "lumenpad.newGame" (one text each),
//   "lumenpad.save" (the save text), "captureReady" (none), "sendImage" (a JPEG as Base64),
//   "printImage" (the certificate as Base64), "goToLogin" and "goToRegister" (one empty text).
// Page to game: the page answers by invoking a method of a named component, with one text argument
// or none: LumenpadConnector.Init_Success(enabled), .Login_Success(), .Login_Failure(),
// .GetSaves_Success(data), .GetSaves_Failure(), .Save_Success(), .Save_Failure(),
// .NewGame_Success(), .NewGame_Failure(), and Pictojot.CaptureImage().
//
// A host reaches the game in one of two ways:
// 1. The game runs in a frame of the host's page. Calls arrive at the host as messages
//      {type: "first-term:call", function: name, arguments: [texts]}
//    and the host answers by posting to the frame
//      {type: "first-term:invoke", target, method, argument}   (argument: a text, or absent)
//    The game only talks to a parent whose origin is its own or listed in site.json's
//    "hostOrigins", and only takes messages from that parent.
// 2. A script of the game's own page calls FirstTermHost.connect(host), where host[name](...args)
//    receives the calls, and answers with FirstTermHost.invoke(target, method, argument).
// A page that never answers leaves the game playable: the handshake times out after 3 seconds.

const pending = []; // answers that came before the game was ready for them

function parentOrigin() {
  if (window.parent === window) return null;
  if (window.location.ancestorOrigins && window.location.ancestorOrigins.length > 0) {
    return window.location.ancestorOrigins[0];
  }
  try {
    return new URL(document.referrer).origin;
  } catch (e) {
    return null;
  }
}

export const FirstTermHost = {
  allowedOrigins: [window.location.origin],
  host: null, // a same-page host, from connect()
  frameHost: null, // the parent's origin, when a permitted parent hosts the game
  hmac: null,
  log: [], // the calls made, for the page's own diagnostics

  configure({hostOrigins = [], hmacSha256}) {
    this.allowedOrigins = [window.location.origin, ...hostOrigins.filter((o) => typeof o === 'string')];
    this.hmac = hmacSha256;
    const origin = parentOrigin();
    if (origin && this.allowedOrigins.includes(origin)) {
      this.frameHost = origin;
      window.addEventListener('message', (event) => this.receive(event));
    }
  },

  connect(host) {
    this.host = host;
  },

  present() {
    return this.host !== null || this.frameHost !== null;
  },

  call(name, args) {
    const texts = Array.isArray(args) ? args.map(String) : [];
    this.log.push({function: name, arguments: texts});
    if (this.host) {
      const handler = this.host[name];
      if (typeof handler === 'function') {
        // The host answers later, never inside the game's call.
        setTimeout(() => handler.apply(this.host, texts), 0);
      }
      return;
    }
    if (this.frameHost) {
      window.parent.postMessage({type: 'first-term:call', function: name, arguments: texts}, this.frameHost);
    }
  },

  receive(event) {
    if (event.source !== window.parent || event.origin !== this.frameHost) return;
    const data = event.data;
    if (!data || data.type !== 'first-term:invoke') return;
    if (typeof data.target !== 'string' || typeof data.method !== 'string') return;
    const argument = typeof data.argument === 'string' ? data.argument : null;
    this.invoke(data.target, data.method, argument);
  },

  // Hands an answer to the game; answers that come before the game runs wait for it.
  invoke(target, method, argument = null) {
    const module = window.Module;
    if (!module || !module.firstTermReady) {
      pending.push([target, method, argument]);
      return false;
    }
    return module.ccall('ft_host_invoke', 'number', ['string', 'string', 'string'], [target, method, argument]) === 1;
  },

  // Called by the boot script once the game runs.
  flush() {
    while (pending.length > 0) this.invoke(...pending.shift());
  },

  hmacSha256(key, message) {
    return this.hmac(key, message);
  },

  // The game's view of what is in front, for the accessibility layer.
  announce(state) {
    if (this.onAnnounce) this.onAnnounce(state);
  },
  onAnnounce: null,
};
