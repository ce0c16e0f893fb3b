// The page around the canvas for WebWindow: input, size, full screen, text input, machine facts
// and image encoding. Pointer positions and sizes are in canvas pixels (CSS pixels times the
// device pixel ratio).
mergeInto(LibraryManager.library, {
  $FTPage: {
    canvas: null,
    textInput: false,
    touchIds: null, // browser pointerId -> the game's touch number, counted from 1 (made on attach)
    nextTouch: 1,
    ratio: function () {
      return window.devicePixelRatio || 1;
    },
    position: function (event) {
      const rect = FTPage.canvas.getBoundingClientRect();
      const sx = rect.width > 0 ? FTPage.canvas.width / rect.width : 1;
      const sy = rect.height > 0 ? FTPage.canvas.height / rect.height : 1;
      return [(event.clientX - rect.left) * sx, (event.clientY - rect.top) * sy];
    },
    pointerId: function (event, ending) {
      if (event.pointerType === 'mouse') return 0;
      let id = FTPage.touchIds.get(event.pointerId);
      if (id === undefined) {
        id = FTPage.nextTouch++;
        FTPage.touchIds.set(event.pointerId, id);
      }
      if (ending) FTPage.touchIds.delete(event.pointerId);
      return id;
    },
    resize: function () {
      const canvas = FTPage.canvas;
      const width = Math.max(1, Math.round(canvas.clientWidth * FTPage.ratio()));
      const height = Math.max(1, Math.round(canvas.clientHeight * FTPage.ratio()));
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        Module._ft_input_resize(width, height);
      }
    },
  },

  ft_page_attach__deps: ['$FTPage'],
  ft_page_attach: function () {
    const canvas = document.getElementById('first-term-canvas');
    FTPage.canvas = canvas;
    FTPage.touchIds = new Map();
    FTPage.resize();
    window.addEventListener('resize', FTPage.resize);
    const pointer = (phase) => (event) => {
      const ending = phase >= 2;
      const [x, y] = FTPage.position(event);
      if (phase === 0) {
        canvas.focus();
        if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
      }
      Module._ft_input_pointer(phase, x, y, FTPage.pointerId(event, ending));
      event.preventDefault();
    };
    canvas.addEventListener('pointerdown', pointer(0));
    canvas.addEventListener('pointermove', pointer(1));
    canvas.addEventListener('pointerup', pointer(2));
    canvas.addEventListener('pointercancel', pointer(3));
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    canvas.addEventListener(
      'wheel',
      (event) => {
        const [x, y] = FTPage.position(event);
        const lines = event.deltaMode === 1 ? event.deltaY : event.deltaY / 100;
        Module._ft_input_wheel(x, y, -lines);
        event.preventDefault();
      },
      {passive: false}
    );
    const key = (down) => (event) => {
      // Keys typed into the page's own controls (the accessibility layer, the host) stay theirs.
      if (event.target !== canvas && event.target !== document.body) return;
      Module.ccall(
        'ft_input_key',
        null,
        ['string', 'number', 'number', 'number', 'number', 'number'],
        [event.code, down ? 1 : 0, event.repeat ? 1 : 0, event.shiftKey ? 1 : 0, event.ctrlKey || event.metaKey ? 1 : 0, event.altKey ? 1 : 0]
      );
      if (down && FTPage.textInput && event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
        Module.ccall('ft_input_text', null, ['string'], [event.key]);
      }
      // Once the player has clicked into the game, these keys are the game's, not the page's. Before
      // that, Tab still walks into the accessibility layer.
      const gameKeys = ['Space', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Backspace', 'F1'];
      if (gameKeys.includes(event.code) || (event.code === 'Tab' && event.target === canvas)) {
        event.preventDefault();
      }
    };
    window.addEventListener('keydown', key(true));
    window.addEventListener('keyup', key(false));
  },

  ft_page_fullscreen: function () {
    return document.fullscreenElement ? 1 : 0;
  },
  ft_page_set_fullscreen: function (fullscreen) {
    if (fullscreen && !document.fullscreenElement) {
      document.documentElement.requestFullscreen().catch(() => {});
    } else if (!fullscreen && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  },
  ft_page_set_text_input__deps: ['$FTPage'],
  ft_page_set_text_input: function (enabled) {
    FTPage.textInput = !!enabled;
  },
  ft_page_processors: function () {
    return navigator.hardwareConcurrency || 2;
  },
  ft_page_prefers_reduced_motion: function () {
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
  },
  ft_page_memory_mb: function () {
    return Math.round((navigator.deviceMemory || 4) * 1024);
  },

  ft_page_service_address: function () {
    const site = window.FirstTermSite;
    if (!site || !site.service) return 0;
    const address = new URL(site.service, window.location.href).href;
    const length = lengthBytesUTF8(address) + 1;
    const pointer = _malloc(length);
    stringToUTF8(address, pointer, length);
    return pointer;
  },

  ft_page_encode_image: function (rgba, width, height, jpeg, quality, out) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const ctx = canvas.getContext('2d');
    const image = ctx.createImageData(width, height);
    image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    ctx.putImageData(image, 0, 0);
    const url = jpeg ? canvas.toDataURL('image/jpeg', quality / 100) : canvas.toDataURL('image/png');
    const comma = url.indexOf(',');
    if (comma < 0 || url.startsWith('data:,')) return 0;
    const binary = atob(url.substring(comma + 1));
    const bytes = _malloc(binary.length);
    for (let i = 0; i < binary.length; i++) HEAPU8[bytes + i] = binary.charCodeAt(i);
    HEAPU32[out >> 2] = bytes;
    return binary.length;
  },
});
