// Canvas 2D drawing for WebRenderer. Sprites and fonts are read from the preloaded asset folder;
// sprites are rasterized at the pixel size asked for, once per path and size.
mergeInto(LibraryManager.library, {
  $FTCanvas: {
    screen: null,
    targets: [], // the screen's context, then one per open off-screen image
    textures: [], // index = texture id; {canvas, state: 0 loading, 1 ready, 2 failed, tinted}
    // Library objects are written out as source, so their maps are made when the canvas is attached.
    fonts: null, // asset path -> CSS family
    fontsPending: 0,
    fontsFailed: [],
    measure: null,
    ascents: null, // CSS font -> ascent in pixels
    context: function () {
      return FTCanvas.targets[FTCanvas.targets.length - 1];
    },
    css: function (r, g, b, a) {
      const c = (v) => Math.round(Math.min(Math.max(v, 0), 1) * 255);
      return 'rgba(' + c(r) + ',' + c(g) + ',' + c(b) + ',' + Math.min(Math.max(a, 0), 1) + ')';
    },
    family: function (file) {
      return FTCanvas.fonts.get(file) || 'sans-serif';
    },
    fontCss: function (file, size) {
      return size + 'px "' + FTCanvas.family(file) + '"';
    },
    ascent: function (font) {
      let ascent = FTCanvas.ascents.get(font);
      if (ascent === undefined) {
        FTCanvas.measure.font = font;
        ascent = FTCanvas.measure.measureText('Hg').fontBoundingBoxAscent;
        FTCanvas.ascents.set(font, ascent);
      }
      return ascent;
    },
    mime: function (path) {
      const lower = path.toLowerCase();
      if (lower.endsWith('.svg')) return 'image/svg+xml';
      if (lower.endsWith('.jpg') || lower.endsWith('.jpeg')) return 'image/jpeg';
      return 'image/png';
    },
    // A texture multiplied by a colour keeps its alpha: the colour is laid over it with "multiply"
    // and then cut back to the texture's own shape. Recent tints are kept.
    tinted: function (texture, r, g, b) {
      const key = ((r * 255) | 0) + ',' + ((g * 255) | 0) + ',' + ((b * 255) | 0);
      texture.tinted = texture.tinted || new Map();
      let canvas = texture.tinted.get(key);
      if (canvas) return canvas;
      canvas = document.createElement('canvas');
      canvas.width = texture.canvas.width;
      canvas.height = texture.canvas.height;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(texture.canvas, 0, 0);
      ctx.globalCompositeOperation = 'multiply';
      ctx.fillStyle = FTCanvas.css(r, g, b, 1);
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.globalCompositeOperation = 'destination-in';
      ctx.drawImage(texture.canvas, 0, 0);
      if (texture.tinted.size >= 8) texture.tinted.delete(texture.tinted.keys().next().value);
      texture.tinted.set(key, canvas);
      return canvas;
    },
    source: function (texture, r, g, b) {
      return r >= 1 && g >= 1 && b >= 1 ? texture.canvas : FTCanvas.tinted(texture, r, g, b);
    },
    sector: function (ctx, w, h, fill, clockwise) {
      const turn = Math.PI * 2;
      const sweep = Math.min(fill, 1) * turn;
      const radius = Math.hypot(w, h);
      const cx = w / 2;
      const cy = h / 2;
      ctx.beginPath();
      ctx.rect(0, 0, w, h);
      ctx.clip();
      ctx.beginPath();
      ctx.moveTo(cx, cy);
      const start = -Math.PI / 2;
      ctx.arc(cx, cy, radius, start, clockwise ? start + sweep : start - sweep, !clockwise);
      ctx.closePath();
      ctx.clip();
    },
    read: function (ctx, width, height, out) {
      const pixels = ctx.getImageData(0, 0, width, height).data;
      HEAPU8.set(pixels, out);
    },
  },

  ft_canvas_attach__deps: ['$FTCanvas'],
  ft_canvas_attach: function () {
    const canvas = document.getElementById('first-term-canvas');
    FTCanvas.screen = canvas;
    FTCanvas.targets = [canvas.getContext('2d', {alpha: false})];
    FTCanvas.measure = document.createElement('canvas').getContext('2d');
    FTCanvas.fonts = new Map();
    FTCanvas.ascents = new Map();
  },

  ft_canvas_width__deps: ['$FTCanvas'],
  ft_canvas_width: function () {
    return FTCanvas.context().canvas.width;
  },
  ft_canvas_height__deps: ['$FTCanvas'],
  ft_canvas_height: function () {
    return FTCanvas.context().canvas.height;
  },

  ft_canvas_clear__deps: ['$FTCanvas'],
  ft_canvas_clear: function (r, g, b, a) {
    const ctx = FTCanvas.context();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
    ctx.fillStyle = FTCanvas.css(r, g, b, a);
    ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  },

  // Undoes clips a frame left open, so each frame starts from a clean context.
  ft_canvas_reset__deps: ['$FTCanvas'],
  ft_canvas_reset: function (depth) {
    const ctx = FTCanvas.context();
    for (let i = 0; i < depth; i++) ctx.restore();
  },

  ft_canvas_fonts_load__deps: ['$FTCanvas', '$FS'],
  ft_canvas_fonts_load: function (folderPtr) {
    const folder = UTF8ToString(folderPtr);
    let names = [];
    try {
      names = FS.readdir(folder + '/Fonts').filter((n) => /\.(ttf|otf)$/i.test(n));
    } catch (e) {
      FTCanvas.fontsFailed.push(folder + '/Fonts');
    }
    for (const name of names) {
      const file = 'Fonts/' + name;
      const family = 'ft-' + name.replace(/\.[^.]+$/, '').replace(/[^A-Za-z0-9-]/g, '-');
      FTCanvas.fonts.set(file, family);
      FTCanvas.fontsPending++;
      const face = new FontFace(family, FS.readFile(folder + '/' + file));
      face
        .load()
        .then(() => document.fonts.add(face))
        .catch(() => FTCanvas.fontsFailed.push(file))
        .finally(() => FTCanvas.fontsPending--);
    }
  },
  ft_canvas_fonts_pending__deps: ['$FTCanvas'],
  ft_canvas_fonts_pending: function () {
    return FTCanvas.fontsPending;
  },

  ft_canvas_sprite_load__deps: ['$FTCanvas', '$FS'],
  ft_canvas_sprite_load: function (pathPtr, width, height) {
    const path = UTF8ToString(pathPtr);
    const id = FTCanvas.textures.length;
    const texture = {canvas: null, state: 0, tinted: null};
    FTCanvas.textures.push(texture);
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      texture.state = 2;
      return id;
    }
    const url = URL.createObjectURL(new Blob([bytes], {type: FTCanvas.mime(path)}));
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = Math.max(1, width);
      canvas.height = Math.max(1, height);
      canvas.getContext('2d').drawImage(image, 0, 0, canvas.width, canvas.height);
      texture.canvas = canvas;
      texture.state = 1;
      URL.revokeObjectURL(url);
    };
    image.onerror = () => {
      texture.state = 2;
      URL.revokeObjectURL(url);
    };
    image.src = url;
    return id;
  },
  ft_canvas_sprite_state__deps: ['$FTCanvas'],
  ft_canvas_sprite_state: function (id) {
    return FTCanvas.textures[id] ? FTCanvas.textures[id].state : 2;
  },
  ft_canvas_sprite_free__deps: ['$FTCanvas'],
  ft_canvas_sprite_free: function (id) {
    if (FTCanvas.textures[id]) FTCanvas.textures[id] = {canvas: null, state: 2, tinted: null};
  },

  ft_canvas_draw__deps: ['$FTCanvas'],
  ft_canvas_draw: function (id, a, b, c, d, tx, ty, w, h, r, g, bl, al, fill, clockwise, radial) {
    const texture = FTCanvas.textures[id];
    if (!texture || texture.state !== 1 || al <= 0) return;
    const ctx = FTCanvas.context();
    const source = FTCanvas.source(texture, r, g, bl);
    ctx.setTransform(a, b, c, d, tx, ty);
    ctx.globalAlpha = Math.min(al, 1);
    if (radial) {
      ctx.save();
      FTCanvas.sector(ctx, w, h, fill, clockwise);
      ctx.drawImage(source, 0, 0, w, h);
      ctx.restore();
    } else {
      ctx.drawImage(source, 0, 0, w, h);
    }
    ctx.globalAlpha = 1;
  },

  ft_canvas_fill__deps: ['$FTCanvas'],
  ft_canvas_fill: function (a, b, c, d, tx, ty, w, h, r, g, bl, al, fill, clockwise, radial) {
    if (al <= 0) return;
    const ctx = FTCanvas.context();
    ctx.setTransform(a, b, c, d, tx, ty);
    ctx.fillStyle = FTCanvas.css(r, g, bl, al);
    if (radial) {
      ctx.save();
      FTCanvas.sector(ctx, w, h, fill, clockwise);
      ctx.fillRect(0, 0, w, h);
      ctx.restore();
    } else {
      ctx.fillRect(0, 0, w, h);
    }
  },

  ft_canvas_text__deps: ['$FTCanvas'],
  ft_canvas_text: function (textPtr, filePtr, size, a, b, c, d, tx, ty, r, g, bl, al) {
    const ctx = FTCanvas.context();
    ctx.setTransform(a, b, c, d, tx, ty);
    const font = FTCanvas.fontCss(UTF8ToString(filePtr), size);
    ctx.font = font;
    ctx.textBaseline = 'alphabetic';
    ctx.fillStyle = FTCanvas.css(r, g, bl, al);
    ctx.fillText(UTF8ToString(textPtr), 0, FTCanvas.ascent(font));
  },

  ft_canvas_measure_text__deps: ['$FTCanvas'],
  ft_canvas_measure_text: function (textPtr, filePtr, size) {
    const ctx = FTCanvas.measure;
    ctx.font = FTCanvas.fontCss(UTF8ToString(filePtr), size);
    return ctx.measureText(UTF8ToString(textPtr)).width;
  },

  // Ascent, descent and line height of a font at a size, written as three floats.
  ft_canvas_measure_font__deps: ['$FTCanvas'],
  ft_canvas_measure_font: function (filePtr, size, out) {
    const ctx = FTCanvas.measure;
    ctx.font = FTCanvas.fontCss(UTF8ToString(filePtr), size);
    const m = ctx.measureText('Hg');
    const ascent = m.fontBoundingBoxAscent;
    const descent = m.fontBoundingBoxDescent;
    HEAPF32[out >> 2] = ascent;
    HEAPF32[(out >> 2) + 1] = descent;
    HEAPF32[(out >> 2) + 2] = ascent + descent;
  },

  ft_canvas_push_clip__deps: ['$FTCanvas'],
  ft_canvas_push_clip: function (x, y, w, h) {
    const ctx = FTCanvas.context();
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  },
  ft_canvas_pop_clip__deps: ['$FTCanvas'],
  ft_canvas_pop_clip: function () {
    FTCanvas.context().restore();
  },

  ft_canvas_begin_offscreen__deps: ['$FTCanvas'],
  ft_canvas_begin_offscreen: function (width, height, r, g, b, a) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = FTCanvas.css(r, g, b, a);
    ctx.fillRect(0, 0, width, height);
    FTCanvas.targets.push(ctx);
  },
  ft_canvas_end_offscreen__deps: ['$FTCanvas'],
  ft_canvas_end_offscreen: function (out) {
    const ctx = FTCanvas.targets.pop();
    FTCanvas.read(ctx, ctx.canvas.width, ctx.canvas.height, out);
  },
  ft_canvas_screen_width__deps: ['$FTCanvas'],
  ft_canvas_screen_width: function () {
    return FTCanvas.screen.width;
  },
  ft_canvas_screen_height__deps: ['$FTCanvas'],
  ft_canvas_screen_height: function () {
    return FTCanvas.screen.height;
  },
  ft_canvas_read_screen__deps: ['$FTCanvas'],
  ft_canvas_read_screen: function (out) {
    const ctx = FTCanvas.targets[0];
    FTCanvas.read(ctx, ctx.canvas.width, ctx.canvas.height, out);
  },
});
