// HTTP over fetch for FetchHttpClient, with the desktop client's limits: the whole exchange must end
// within the timeout, and a reply larger than the cap is cut off and fails.
mergeInto(LibraryManager.library, {
  $FTHttp: {
    requests: {}, // id -> AbortController
    // A page may not set a Cookie header, so its pairs become the page's own cookies, for the
    // request's address alone and no longer than the request: the browser then sends them as the
    // desktop sends the header. Only the page's own origin can be given cookies this way.
    writeCookies: function (url, header, seconds) {
      const written = [];
      // Refused where the page may keep no cookies (a sandboxed frame) or the address is not one.
      try {
        const target = new URL(url, window.location.href);
        if (target.origin !== window.location.origin || !/^\/[^;\s]*$/.test(target.pathname)) return null;
        const scope = '; Path=' + target.pathname + '; SameSite=Strict' + (target.protocol === 'https:' ? '; Secure' : '');
        for (const pair of header.split(';')) {
          const match = /^\s*([!#$%&'*+.^_`|~0-9A-Za-z-]+)=([\x21\x23-\x2B\x2D-\x3A\x3C-\x5B\x5D-\x7E]*)\s*$/.exec(pair);
          if (!match) continue;
          document.cookie = match[1] + '=' + match[2] + scope + '; Max-Age=' + seconds;
          written.push(match[1] + '=' + scope);
        }
      } catch (e) {}
      return written.length > 0 ? written : null;
    },
    forgetCookies: function (cookies) {
      for (const cookie of cookies) {
        try {
          document.cookie = cookie + '; Max-Age=0';
        } catch (e) {}
      }
    },
    finish: function (id, status, bytes, error) {
      if (!(id in FTHttp.requests)) return;
      delete FTHttp.requests[id];
      let pointer = 0;
      if (bytes && bytes.length > 0) {
        pointer = _malloc(bytes.length);
        HEAPU8.set(bytes, pointer);
      }
      Module.ccall(
        'ft_http_done',
        null,
        ['number', 'number', 'number', 'number', 'string'],
        [id, status, pointer, bytes ? bytes.length : 0, error]
      );
    },
    read: async function (response, maxBytes) {
      const reader = response.body.getReader();
      const chunks = [];
      let total = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        total += value.length;
        if (total > maxBytes) {
          reader.cancel().catch(() => {});
          throw new Error('Exceeded the maximum file size');
        }
        chunks.push(value);
      }
      const bytes = new Uint8Array(total);
      let offset = 0;
      for (const chunk of chunks) {
        bytes.set(chunk, offset);
        offset += chunk.length;
      }
      return bytes;
    },
  },

  ft_http_post__deps: ['$FTHttp'],
  ft_http_post: function (id, urlPtr, headersPtr, bodyPtr, bodyLength, timeoutMs, maxBytes) {
    const url = UTF8ToString(urlPtr);
    const headers = JSON.parse(UTF8ToString(headersPtr));
    let cookies = null;
    for (const name of Object.keys(headers)) {
      if (name.toLowerCase() !== 'cookie') continue;
      cookies = FTHttp.writeCookies(url, headers[name], Math.ceil(timeoutMs / 1000) + 1);
      delete headers[name];
    }
    const body = HEAPU8.slice(bodyPtr, bodyPtr + bodyLength);
    const controller = new AbortController();
    FTHttp.requests[id] = controller;
    let timedOut = false;
    const timer = setTimeout(() => {
      timedOut = true;
      controller.abort();
    }, timeoutMs);
    (async () => {
      let status = 0;
      try {
        const response = await fetch(url, {
          method: 'POST',
          headers: headers,
          body: body,
          signal: controller.signal,
          credentials: cookies ? 'include' : 'omit',
          cache: 'no-store',
          redirect: 'follow',
        });
        status = response.status;
        const bytes = await FTHttp.read(response, maxBytes);
        const error = response.status >= 400 ? 'HTTP ' + response.status + ' ' + response.statusText : '';
        FTHttp.finish(id, status, bytes, error);
      } catch (e) {
        const error = timedOut ? 'Timeout was reached' : 'Could not reach the server: ' + e.message;
        FTHttp.finish(id, timedOut ? 0 : status, null, error);
      } finally {
        clearTimeout(timer);
        if (cookies) FTHttp.forgetCookies(cookies);
      }
    })();
  },

  ft_http_cancel__deps: ['$FTHttp'],
  ft_http_cancel: function (id) {
    const controller = FTHttp.requests[id];
    if (controller) {
      delete FTHttp.requests[id];
      controller.abort();
    }
  },
});
