// Web Audio output for WebAudioDevice. The game's mixer fills each block on the page's own thread
// through a script processor, so nothing is shared between threads. Browsers start an audio
// context suspended until the player's first click or key; it is resumed then, and since nothing
// is pulled while it waits, every voice (the music too) carries on from where it stood.
mergeInto(LibraryManager.library, {
  $FTAudio: {
    context: null,
    node: null,
    unlock: function () {
      const context = FTAudio.context;
      if (context && context.state !== 'running') context.resume().catch(() => {});
    },
  },

  ft_audio_open__deps: ['$FTAudio'],
  ft_audio_open: function (framesPerBlock) {
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return 0;
    let context;
    try {
      context = new AudioContext({latencyHint: 'interactive'});
    } catch (e) {
      return 0;
    }
    const node = context.createScriptProcessor(framesPerBlock, 0, 2);
    node.onaudioprocess = (event) => {
      const left = event.outputBuffer.getChannelData(0);
      const right = event.outputBuffer.getChannelData(1);
      const frames = left.length;
      const mixed = Module._ft_audio_render(frames) >> 2;
      if (mixed === 0) {
        left.fill(0);
        right.fill(0);
        return;
      }
      for (let i = 0; i < frames; i++) {
        left[i] = HEAPF32[mixed + 2 * i];
        right[i] = HEAPF32[mixed + 2 * i + 1];
      }
    };
    node.connect(context.destination);
    FTAudio.context = context;
    FTAudio.node = node;
    for (const type of ['pointerdown', 'keydown', 'touchend']) {
      window.addEventListener(type, FTAudio.unlock, {capture: true});
    }
    Module.firstTermAudio = context;
    return context.sampleRate;
  },

  ft_audio_running__deps: ['$FTAudio'],
  ft_audio_running: function () {
    return FTAudio.context && FTAudio.context.state === 'running' ? 1 : 0;
  },
});
