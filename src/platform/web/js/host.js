// The hosting page and the page's own services for WebHostPage and WebCrypto. Both are reached
// through window.FirstTermHost, the bridge module (web/host-bridge.mjs) the page loads first.
mergeInto(LibraryManager.library, {
  ft_host_present: function () {
    return window.FirstTermHost && window.FirstTermHost.present() ? 1 : 0;
  },
  ft_host_call: function (functionPtr, argumentsPtr) {
    if (window.FirstTermHost) {
      window.FirstTermHost.call(UTF8ToString(functionPtr), JSON.parse(UTF8ToString(argumentsPtr)));
    }
  },
  ft_host_announce: function (jsonPtr) {
    if (window.FirstTermHost) window.FirstTermHost.announce(JSON.parse(UTF8ToString(jsonPtr)));
  },
  ft_host_crypto_hmac: function (key, keyLength, message, messageLength, digest) {
    const result = window.FirstTermHost.hmacSha256(
      HEAPU8.subarray(key, key + keyLength),
      HEAPU8.subarray(message, message + messageLength)
    );
    HEAPU8.set(result, digest);
  },
});
