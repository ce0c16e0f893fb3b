// The preference store over localStorage: synchronous, kept across reloads, closed tabs and offline
// starts, per origin. Every key carries the game's prefix so the page's other data is never touched.
mergeInto(LibraryManager.library, {
  $FTStorage: {
    prefix: 'first-term:',
    allocate: function (text) {
      const length = lengthBytesUTF8(text) + 1;
      const pointer = _malloc(length);
      stringToUTF8(text, pointer, length);
      return pointer;
    },
  },

  // 1 with *value set (to be freed by the caller) when the key is there, 0 when absent, -1 on failure.
  ft_storage_get__deps: ['$FTStorage'],
  ft_storage_get: function (keyPtr, out) {
    try {
      const value = window.localStorage.getItem(FTStorage.prefix + UTF8ToString(keyPtr));
      if (value === null) return 0;
      HEAPU32[out >> 2] = FTStorage.allocate(value);
      return 1;
    } catch (e) {
      return -1;
    }
  },
  ft_storage_set__deps: ['$FTStorage'],
  ft_storage_set: function (keyPtr, valuePtr) {
    try {
      window.localStorage.setItem(FTStorage.prefix + UTF8ToString(keyPtr), UTF8ToString(valuePtr));
      return 1;
    } catch (e) {
      return 0;
    }
  },
  ft_storage_delete__deps: ['$FTStorage'],
  ft_storage_delete: function (keyPtr) {
    try {
      window.localStorage.removeItem(FTStorage.prefix + UTF8ToString(keyPtr));
      return 1;
    } catch (e) {
      return 0;
    }
  },
  ft_storage_clear__deps: ['$FTStorage'],
  ft_storage_clear: function () {
    try {
      const storage = window.localStorage;
      const ours = [];
      for (let i = 0; i < storage.length; i++) {
        const key = storage.key(i);
        if (key.startsWith(FTStorage.prefix)) ours.push(key);
      }
      ours.forEach((key) => storage.removeItem(key));
      return 1;
    } catch (e) {
      return 0;
    }
  },
});
