// The page around the game: it is the game's window. It gathers keys, pointer, focus, visibility
// and game controllers into the game's events, draws the frames the game hands over, plays its
// sound, and says what the game cannot (storage refused, the game ended).
'use strict';

(() => {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const note = document.getElementById('note');
  const params = new URLSearchParams(location.search);

  // The game's events, as it numbers them (platform/Events.h).
  const Kind = {keyDown: 0, keyUp: 1, keyPress: 2, mouseMove: 3, mouseDown: 4, minimize: 5,
                restore: 6, activate: 7, deactivate: 8, quit: 9};
  // The Windows key codes the game knows, by the place of the key on the keyboard. Of the
  // function keys it knows only those it uses: F3, F6 or F12 stay the browser's.
  const namedKeys = {
    Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 13, ShiftLeft: 16, ShiftRight: 16,
    ControlLeft: 17, ControlRight: 17, AltLeft: 18, AltRight: 18, Escape: 27, Space: 32,
    ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Delete: 46, NumpadAdd: 107,
    NumpadSubtract: 109, F1: 112, F2: 113, F5: 116, F11: 122, Equal: 187, Minus: 189,
  };
  function keyCode(code) {
    if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
    return namedKeys[code] || 0;
  }

  const events = [];
  let wake = null;
  let frameWake = null;
  let buttons = 0;
  let leftAlt = false;
  let game = 0;  // the game's address while it runs

  function push(kind, key = 0, character = 0, x = 0, y = 0, button = 0, shift = 0) {
    events.push([kind, key, character, x, y, button, shift]);
    if (wake) wake();
  }
  function shiftOf(e) {
    return (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0) |
           (buttons & 1 ? 8 : 0) | (buttons & 2 ? 16 : 0) | (buttons & 4 ? 32 : 0);
  }

  // Keys: the game's own keys are the game's while it has the focus; with Ctrl or Meta held they
  // are the browser's shortcuts, and so is every key the game does not know.
  addEventListener('keydown', e => {
    startSound();
    if (e.code === 'AltLeft') leftAlt = true;
    // A phone's keyboard names few of its keys: what it types comes as the text input's changes
    // (below), and only its Enter as a key.
    const fromPhone = e.target === typing && !e.code;
    const key = fromPhone ? (e.key === 'Enter' ? 13 : 0) : keyCode(e.code);
    if (fromPhone && key === 0) return;
    const altGr = e.getModifierState && e.getModifierState('AltGraph');
    const shortcut = e.metaKey || (e.ctrlKey && !altGr);
    if (key !== 0 && !shortcut) e.preventDefault();
    if (key !== 0) push(Kind.keyDown, key, 0, 0, 0, 0, shiftOf(e));
    // Typing: one character, not a command (Ctrl or the left Alt held); AltGr types letters.
    const typed = [...e.key];
    if (typed.length === 1 && !shortcut && !leftAlt) {
      if (key === 0) e.preventDefault();
      push(Kind.keyPress, 0, typed[0].codePointAt(0));
    }
  });
  addEventListener('keyup', e => {
    if (e.code === 'AltLeft') leftAlt = false;
    const key = keyCode(e.code);
    if (key !== 0) push(Kind.keyUp, key, 0, 0, 0, 0, shiftOf(e));
  });

  // The pointer, in the canvas's own pixels: where the game drew, whatever the page's zoom.
  function pointAt(e) {
    const box = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - box.left) * canvas.width / box.width),
            Math.floor((e.clientY - box.top) * canvas.height / box.height)];
  }
  // A finger is not a mouse: its taps and swipes are read on the whole page (below).
  canvas.addEventListener('pointermove', e => {
    if (e.pointerType === 'touch') return;
    buttons = e.buttons;
    const [x, y] = pointAt(e);
    push(Kind.mouseMove, 0, 0, x, y, 0, shiftOf(e));
  });
  canvas.addEventListener('pointerdown', e => {
    if (e.pointerType === 'touch') return;
    startSound();
    canvas.focus();
    buttons = e.buttons;
    const [x, y] = pointAt(e);
    const button = e.button === 2 ? 1 : e.button === 1 ? 2 : 0;
    push(Kind.mouseDown, 0, 0, x, y, button, shiftOf(e));
  });
  canvas.addEventListener('pointerup', e => {
    if (e.pointerType !== 'touch') buttons = e.buttons;
  });
  canvas.addEventListener('contextmenu', e => e.preventDefault());

  // The screens of the game, as it numbers them (game/GameState.h), that the page acts on.
  const Screen = {playing: 0, paused: 1, nameEntry: 6, settings: 8};
  let screenShown = -1;

  // Touch screens. A swipe anywhere on the page turns the snake the way it points, as the arrow
  // key would: the key is down from the swipe until the finger lifts, so a finger kept down
  // hurries the snake as a held key does, and a finger going on the other way turns it again.
  // A touch that stays put and short is a tap, and works what a click works. Nothing is both.
  const touchDevice = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
  const swipeDistance = 24;  // CSS pixels the finger goes before it is a swipe
  const tapDistance = 12;    // and at most, for a tap
  const tapTime = 600;       // ms a tap lasts at most
  let finger = null;
  const ownControl = target => target instanceof Element &&
                               target.closest('button, label, input, #levels, #again');
  addEventListener('pointerdown', e => {
    if (e.pointerType !== 'touch') return;
    startSound();
    if (finger || ownControl(e.target)) return;
    finger = {id: e.pointerId, x: e.clientX, y: e.clientY, startX: e.clientX, startY: e.clientY,
              at: e.timeStamp, key: 0};
  });
  addEventListener('pointermove', e => {
    if (!finger || e.pointerId !== finger.id) return;
    const dx = e.clientX - finger.x, dy = e.clientY - finger.y;
    if (Math.hypot(dx, dy) < swipeDistance) return;
    const key = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 39 : 37) : (dy > 0 ? 40 : 38);
    // Each turn is measured from where the last one was seen.
    finger.x = e.clientX;
    finger.y = e.clientY;
    if (key === finger.key) return;
    if (finger.key) push(Kind.keyUp, finger.key);
    push(Kind.keyDown, key);
    finger.key = key;
  });
  function fingerLifted(e, cancelled) {
    if (!finger || e.pointerId !== finger.id) return;
    const lifted = finger;
    finger = null;
    startSound();
    if (lifted.key) {
      push(Kind.keyUp, lifted.key);
      return;
    }
    const still = Math.hypot(e.clientX - lifted.startX, e.clientY - lifted.startY) < tapDistance;
    if (cancelled || !still || e.timeStamp - lifted.at > tapTime) return;
    const box = canvas.getBoundingClientRect();
    if (e.clientX < box.left || e.clientX >= box.right || e.clientY < box.top ||
        e.clientY >= box.bottom) {
      return;
    }
    // The game presses what the pointer is over: the finger is first over it, then presses.
    const [x, y] = pointAt(e);
    push(Kind.mouseMove, 0, 0, x, y);
    push(Kind.mouseDown, 0, 0, x, y, 0);
    // A phone opens its keyboard only for a focus its player's touch asked for.
    if (screenShown === Screen.nameEntry || screenShown === Screen.settings) typeOnPhone(true);
  }
  addEventListener('pointerup', e => fingerLifted(e, false));
  addEventListener('pointercancel', e => fingerLifted(e, true));

  // The keys a touch screen lacks, as the page's own buttons: back, pause and help, and the
  // arrows for a player who would rather press than swipe (kept for the next visit).
  const controls = document.getElementById('controls');
  const cross = document.getElementById('cross');
  const crossSwitch = document.getElementById('cross-switch');
  for (const button of controls.querySelectorAll('[data-key]')) {
    button.addEventListener('pointerdown', e => e.preventDefault());
    button.addEventListener('click', () => {
      startSound();
      push(Kind.keyDown, +button.dataset.key);
      push(Kind.keyUp, +button.dataset.key);
    });
  }
  for (const button of cross.querySelectorAll('[data-hold]')) {
    const key = +button.dataset.hold;
    let held = false;
    button.addEventListener('pointerdown', e => {
      e.preventDefault();
      startSound();
      button.setPointerCapture(e.pointerId);
      held = true;
      push(Kind.keyDown, key);
    });
    const release = () => {
      if (held) push(Kind.keyUp, key);
      held = false;
    };
    button.addEventListener('pointerup', release);
    button.addEventListener('pointercancel', release);
  }
  function keepCross(shown) {
    try {
      localStorage.setItem('lapinor-arrows', shown ? '1' : '0');
    } catch (e) {}  // a browser that keeps nothing shows them for this visit only
  }
  function showCross(shown) {
    cross.hidden = !shown;
    crossSwitch.setAttribute('aria-pressed', String(shown));
    layOut();
  }
  crossSwitch.addEventListener('pointerdown', e => e.preventDefault());
  crossSwitch.addEventListener('click', () => {
    showCross(cross.hidden);
    keepCross(!cross.hidden);
  });

  // The phone's keyboard types into a text input: what it adds goes to the game as typed
  // letters, what it takes away as Backspace. The input always holds one space of its own, so
  // that Backspace has something to take while the game's name is longer than what was typed.
  const typing = document.getElementById('typing');
  const kept = ' ';
  let typed = [...kept];
  function startTypingOver() {
    typing.value = kept;
    typed = [...kept];
  }
  function typeOnPhone(on) {
    if (on) {
      if (document.activeElement === typing) return;
      startTypingOver();
      typing.focus({preventScroll: true});
      typing.setSelectionRange(kept.length, kept.length);
    } else if (document.activeElement === typing) {
      typing.blur();
      canvas.focus({preventScroll: true});
    }
  }
  typing.addEventListener('input', e => {
    const now = [...typing.value];
    let same = 0;
    while (same < typed.length && same < now.length && typed[same] === now[same]) ++same;
    for (let i = same; i < typed.length; ++i) {
      push(Kind.keyDown, 8);
      push(Kind.keyUp, 8);
    }
    for (const letter of now.slice(same)) push(Kind.keyPress, 0, letter.codePointAt(0));
    typed = now;
    // A word the keyboard is still composing may yet change; once done, the input starts over.
    if (!e.isComposing) startTypingOver();
  });
  typing.addEventListener('compositionend', startTypingOver);

  // Where the frame is on the page, in CSS pixels: the game draws it letterboxed into the canvas.
  function frameBox() {
    const box = canvas.getBoundingClientRect();
    const fit = Math.min(canvas.width / 601, canvas.height / 401);
    const ratio = canvas.width / box.width || 1;
    const left = Math.round((canvas.width - 601 * fit) / 2) / ratio;
    const top = Math.round((canvas.height - 401 * fit) / 2) / ratio;
    return {left: box.left + left, top: box.top + top, right: box.left + left + 601 * fit / ratio,
            bottom: box.top + top + 401 * fit / ratio};
  }
  function meets(a, b) {
    return a.width !== 0 && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
  }
  // The page's own buttons step aside while a game is played wherever they would lie over it.
  const bar = document.getElementById('bar');
  function placeOwnButtons() {
    const playing = screenShown === Screen.playing || screenShown === Screen.paused;
    for (const element of [bar, levels]) {
      element.classList.toggle('aside',
                               playing && meets(element.getBoundingClientRect(), frameBox()));
    }
  }

  // On a touch screen the frame takes the top of a tall screen and the controls the strip below
  // it; on a wide one the frame takes the height and the controls the strip beside it, whichever
  // leaves the frame larger. The strip is as thick as the controls in it need.
  const frameAspect = 601 / 401;
  function placeFrame(beside, strip) {
    const width = innerWidth, height = innerHeight;
    const frameWidth = Math.max(1, Math.floor(beside ? Math.min(width - strip, height * frameAspect)
                                                     : Math.min(width, (height - strip) * frameAspect)));
    const frameHeight = Math.max(1, Math.floor(frameWidth / frameAspect));
    const frame = beside ? [0, Math.floor((height - frameHeight) / 2)]
                         : [Math.floor((width - frameWidth) / 2), 0];
    const free = beside ? [frameWidth, 0, width - frameWidth, height]
                        : [0, frameHeight, width, height - frameHeight];
    Object.assign(canvas.style, {left: `${frame[0]}px`, top: `${frame[1]}px`,
                                 width: `${frameWidth}px`, height: `${frameHeight}px`});
    Object.assign(controls.style, {left: `${free[0]}px`, top: `${free[1]}px`,
                                   width: `${free[2]}px`, height: `${free[3]}px`});
    controls.classList.toggle('beside', beside);
    return frameWidth;
  }
  // How thick the strip must be for what it holds to fit in it, in CSS pixels.
  function stripNeeded(beside) {
    let low = Infinity, high = -Infinity;
    for (const child of controls.children) {
      if (child === typing) continue;
      const box = child.getBoundingClientRect();
      if (box.width === 0) continue;
      low = Math.min(low, beside ? box.left : box.top);
      high = Math.max(high, beside ? box.right : box.bottom);
    }
    return high > low ? Math.ceil(high - low) + 16 : 0;
  }
  function layOut() {
    if (!touchDevice) return;
    const sizes = [false, true].map(beside => {
      let strip = 64;
      let width = placeFrame(beside, strip);
      for (let round = 0; round < 3 && stripNeeded(beside) > strip; ++round) {
        strip = stripNeeded(beside);
        width = placeFrame(beside, strip);
      }
      return {beside, strip, width};
    });
    const best = sizes[1].width > sizes[0].width ? sizes[1] : sizes[0];
    placeFrame(best.beside, best.strip);
  }
  if (touchDevice) {
    document.body.classList.add('touch');
    controls.prepend(bar);
    let shown = false;
    try {
      shown = localStorage.getItem('lapinor-arrows') === '1';
    } catch (e) {}
    showCross(shown);
  }

  addEventListener('focus', () => push(Kind.activate));
  addEventListener('blur', () => {
    leftAlt = false;
    push(Kind.deactivate);
  });
  // A hidden page is a minimised window; it saves then, as a closed one may never come back.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      push(Kind.minimize);
      if (frameWake) frameWake();
      leave(false);
    } else {
      push(Kind.restore);
    }
  });
  addEventListener('pagehide', () => leave(true));
  function leave(closing) {
    if (!game) return;
    const storage = Module.lapinorStorage;
    // A closing page has no time to read the storage before the game's saves: they are written
    // as the page's copy has them (platform/web/Storage.cpp).
    storage.closing = closing;
    Module._lapinor_page_leaving(game, closing ? 1 : 0);
    storage.closing = false;
    // The page may be gone before a save's usual copy ends.
    storage.keepNow(closing);
  }

  // The canvas has as many pixels as the screen shows for it.
  // A canvas given a new size is cleared: the game's next frame then goes onto it whole.
  let freshCanvas = true;
  function fitCanvas() {
    const ratio = devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      freshCanvas = true;
    }
  }
  addEventListener('resize', () => {
    layOut();
    fitCanvas();
    placeOwnButtons();
    if (wake) wake();
  });
  fitCanvas();

  // Settled once the game's first frame is on the screen, after the paint that shows it. What
  // would hold that frame up waits for it: the sound output and the service worker.
  let frameDrawn = null;
  const firstFrameShown = new Promise(resolve => { frameDrawn = resolve; });
  function drawn() {
    if (!frameDrawn) return;
    const shown = frameDrawn;
    frameDrawn = null;
    requestAnimationFrame(() => setTimeout(shown));
  }

  // Sound: the game's mixer, a buffer at a time. Browsers let a page sound only after a key or a
  // click, so the output waits for the first one.
  let sound = null;
  function startSound() {
    if (sound && sound.context.state === 'suspended') sound.context.resume();
  }
  // Each time the game hands control back to the page: a sound it started meanwhile wakes an
  // output asleep in a silence.
  function wakeSound() {
    if (sound && sound.wake) sound.wake();
  }
  // The browser takes a while to make a page's first sound output (a quarter of a second here,
  // its audio service starting up), so the output the game asks for is made once its first
  // frame is on the screen, or a second after it was asked for, whichever comes first. The
  // mixer simply waits to be asked for sound meanwhile.
  let soundAsked = null;
  function openOutput(asked) {
    if (asked !== soundAsked) return;  // made already, or closed meanwhile
    soundAsked = null;
    const {output, rate, frames} = asked;
    try {
      const audio = new asked.Context({sampleRate: rate, latencyHint: 'interactive'});
      sound = {context: audio, node: null, underruns: 0, rendered: 0, wake: null,
               tap: audio.createAnalyser()};
      sound.tap.connect(audio.destination);
    } catch (e) {
      sound = null;  // the game plays on in silence
      return;
    }
    // The next `count` frames of the mixer, interleaved, in the game's memory.
    const made = sound;
    const render = count => {
      ++made.rendered;
      const at = Module._lapinor_render_sound(output, count) >> 2;
      return Module.HEAPF32.subarray(at, at + 2 * count);
    };
    const asleep = () => Module._lapinor_sound_asleep(output) !== 0;
    // Six of the game's buffers (70 ms) queued: the sound goes on through a slow frame.
    if (sound.context.audioWorklet) {
      playOnSoundThread(render, asleep, frames, 6);
    } else {
      playOnPageThread(render, frames);
    }
  }

  // The sound thread plays from a queue of the mixer's buffers and asks for the next one each
  // time it has played one through, so the queue stays as long as it began: the page can be busy
  // for nearly all of it without a gap. It counts the times the queue ran out while playing,
  // unless the page said it sends nothing more for a while (`quiet`): then what ran out was the
  // end of a silence, and the sound thread plays silence until the next buffer comes.
  const outputWorklet = `
    registerProcessor('lapinor-output', class extends AudioWorkletProcessor {
      constructor() {
        super();
        this.queue = [];
        this.at = 0;
        this.playing = false;
        this.underruns = 0;
        this.quiet = false;
        this.port.onmessage = e => {
          this.quiet = e.data === 'quiet';
          if (!this.quiet) this.queue.push(e.data);
        };
      }
      process(inputs, outputs) {
        const [left, right] = outputs[0];
        let i = 0;
        while (i < left.length && this.queue.length > 0) {
          const buffer = this.queue[0];
          for (; i < left.length && 2 * this.at < buffer.length; ++i, ++this.at) {
            left[i] = buffer[2 * this.at];
            right[i] = buffer[2 * this.at + 1];
          }
          if (2 * this.at === buffer.length) {
            this.queue.shift();
            this.at = 0;
            // The buffer goes back to be filled again: nothing new is made while the game plays.
            this.port.postMessage({underruns: this.underruns, buffer}, [buffer.buffer]);
          }
        }
        if (i < left.length) {
          left.fill(0, i);
          right.fill(0, i);
          if (this.playing && !this.quiet) ++this.underruns;
          this.playing = false;
        } else {
          this.playing = true;
        }
        return true;
      }
    });`;

  // Through the sound thread (AudioWorklet), `ahead` buffers queued. After a quarter second of
  // silence the output sleeps: the page keeps the buffers the sound thread gives back instead of
  // waking for each to mix more silence, until the game starts a sound (wakeSound); the kept
  // buffers then go at once, the first beginning with that sound.
  function playOnSoundThread(render, asleep, frames, ahead) {
    const playing = sound;
    const url = URL.createObjectURL(new Blob([outputWorklet], {type: 'text/javascript'}));
    playing.context.audioWorklet.addModule(url).then(() => {
      URL.revokeObjectURL(url);
      if (sound !== playing) return;
      const node = new AudioWorkletNode(playing.context, 'lapinor-output',
                                        {numberOfInputs: 0, outputChannelCount: [2]});
      const kept = [];
      let sleeping = false;
      const send = buffer => {
        buffer.set(render(frames));
        node.port.postMessage(buffer, [buffer.buffer]);
        if (sleeping || !asleep()) return;
        sleeping = true;
        node.port.postMessage('quiet');
      };
      node.port.onmessage = e => {
        playing.underruns = e.data.underruns;
        if (sleeping) {
          kept.push(e.data.buffer);
        } else {
          send(e.data.buffer);
        }
      };
      playing.wake = () => {
        if (!sleeping || asleep()) return;
        sleeping = false;
        for (const buffer of kept.splice(0)) send(buffer);
      };
      for (let i = 0; i < ahead; ++i) send(new Float32Array(2 * frames));
      node.connect(playing.tap);
      playing.node = node;
    }, () => {
      if (sound === playing) playOnPageThread(render, frames);
    });
  }

  // Where the page has no sound thread of its own (an address that is not secure): the page
  // fills each buffer as the output asks for it, four of the game's buffers long so that the
  // sound goes on through a slow frame.
  function playOnPageThread(render, frames) {
    const playing = sound, audio = sound.context;
    const node = audio.createScriptProcessor(frames * 4, 0, 2);
    let queuedUntil = -1;
    node.onaudioprocess = e => {
      const left = e.outputBuffer.getChannelData(0);
      const right = e.outputBuffer.getChannelData(1);
      // The sound handed over so far runs out at queuedUntil; asked for later than that, the
      // output ran dry meanwhile.
      const now = audio.currentTime;
      if (queuedUntil >= 0 && now > queuedUntil) ++playing.underruns;
      queuedUntil = Math.max(queuedUntil, now) + left.length / audio.sampleRate;
      const mixed = render(left.length);
      for (let i = 0; i < left.length; ++i) {
        left[i] = mixed[2 * i];
        right[i] = mixed[2 * i + 1];
      }
    };
    node.connect(playing.tap);
    playing.node = node;
  }

  function say(ru, en) {
    note.textContent = document.documentElement.lang === 'ru' ? ru : en;
  }

  // The page speaks the language the game's screens will (app/LanguageChoice.cpp): the one its
  // address asks for, else the browser's first.
  function pageLanguage(asked, preferred) {
    if (asked === 'ru' || asked === 'en') return asked;
    return /^ru(-|$)/i.test(preferred) ? 'ru' : 'en';
  }
  function wordsIn(language) {
    document.documentElement.lang = language;
    for (const element of document.querySelectorAll('[data-ru]')) {
      element.textContent = element.dataset[language];
    }
  }
  wordsIn(pageLanguage(params.get('lang') || '', (navigator.languages || [])[0] || ''));

  // The player's own levels: the page writes each picture into its file system and queues the
  // request; the game answers between two frames (PageLevels.cpp), one request at a time.
  const Request = {list: 1, add: 2, remove: 3};
  // The game reads no picture file larger than this (platform/web/BrowserPictures.cpp); a larger
  // one is not even read into the page.
  const largestPicture = 64 << 20;
  const levelRequests = [];
  let uploads = 0;
  function ask(kind, fields = {}) {
    return new Promise(resolve => {
      if (!game) {
        resolve({done: false, text: ''});
        return;
      }
      levelRequests.push(Object.assign({kind: kind, reply: resolve}, fields));
      if (wake) wake();
      if (frameWake) frameWake();
    });
  }
  // A name the page's file system takes, close to the player's own, for the game's answer.
  function uploadName(name) {
    const plain = name.replace(/[\/\u0000-\u001f]/g, '_').slice(0, 120);
    return plain && plain !== '.' && plain !== '..' ? plain : 'picture';
  }
  async function addLevels(files) {
    files = [...files];
    if (!files.length) return;
    if (!game) return;
    const tooLarge = files.find(file => file.size > largestPicture);
    if (tooLarge) {
      say(`${tooLarge.name}: слишком большой файл (больше ${largestPicture >> 20} МБ)`,
          `${tooLarge.name}: too large a file (over ${largestPicture >> 20} MB)`);
      return;
    }
    say('Картинки читаются…', 'Reading the pictures…');
    const folder = `/tmp/upload-${++uploads}`;
    const pictures = [];
    try {
      Module.FS.mkdirTree(folder);
      for (const file of files) {
        let path = `${folder}/${uploadName(file.name)}`;
        // Two files of the same name are two pictures.
        for (let n = 2; Module.FS.analyzePath(path).exists; ++n) {
          path = `${folder}/${n}-${uploadName(file.name)}`;
        }
        Module.FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
        pictures.push(path);
      }
      const answer = await ask(Request.add, {pictures: pictures});
      // The player knows the pictures by their own names, not by where the page put them.
      note.textContent = answer.text.replaceAll(folder + '/', '').trim();
      if (answer.done && levels.classList.contains('shown')) await listLevels();
    } catch (e) {
      say('Картинку не прочитать: ' + e, 'Cannot read the picture: ' + e);
    } finally {
      for (const path of pictures) Module.FS.unlink(path);
      try { Module.FS.rmdir(folder); } catch (e) {}
    }
  }
  const levels = document.getElementById('levels');
  const levelList = document.getElementById('level-list');
  // One line of the game's list: " 7  /lapinor/player/levels/lev07.res  600 x 400, 51234 bytes".
  const levelLine = /^\s*(\d+)\s\s(\S+)\s\s(.*)$/;
  async function listLevels() {
    const answer = await ask(Request.list);
    levelList.textContent = '';
    if (!answer.done) {
      note.textContent = answer.text.trim();
      return;
    }
    for (const line of answer.text.split('\n').filter(line => line.trim())) {
      const item = document.createElement('li');
      const level = levelLine.exec(line);
      if (!level) {
        item.textContent = line.trim();
        levelList.appendChild(item);
        continue;
      }
      const [, number, path, about] = level;
      item.value = +number;
      item.textContent = `${path.replace(/^.*\//, '')} — ${about} `;
      // Only the player's own levels can go; the game's pictures stay.
      if (path.startsWith('/lapinor/player/')) {
        const remove = document.createElement('button');
        remove.textContent = document.documentElement.lang === 'ru' ? 'Убрать' : 'Remove';
        remove.addEventListener('click', async () => {
          const removed = await ask(Request.remove, {number: +number});
          note.textContent = removed.text.trim();
          await listLevels();
        });
        item.appendChild(remove);
      }
      levelList.appendChild(item);
    }
  }
  const picker = document.getElementById('add-level');
  picker.addEventListener('change', () => {
    const files = picker.files;
    addLevels(files).finally(() => { picker.value = ''; });
  });
  document.getElementById('show-levels').addEventListener('click', () => {
    if (levels.classList.toggle('shown')) listLevels();
    canvas.focus();
  });
  // A picture dropped anywhere on the page is a new level, as one chosen with the button.
  function carriesFiles(e) {
    return e.dataTransfer && [...e.dataTransfer.types].includes('Files');
  }
  addEventListener('dragover', e => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dropping');
  });
  addEventListener('dragleave', e => {
    if (!e.relatedTarget) document.body.classList.remove('dropping');
  });
  addEventListener('drop', e => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    document.body.classList.remove('dropping');
    addLevels(e.dataTransfer.files);
  });

  // A new screen may want the page's buttons out of its way, or a phone's keyboard.
  function watchScreen() {
    if (!game) return;
    const shown = Module._lapinor_screen_shown(game);
    if (shown === screenShown) return;
    screenShown = shown;
    placeOwnButtons();
    if (touchDevice) typeOnPhone(shown === Screen.nameEntry || shown === Screen.settings);
  }

  // What the game asks of its window (platform/web/*.cpp).
  globalThis.Module = {
    canvas: canvas,
    lapinorPage: {
      canvas: canvas,
      events: events,
      levelRequests: levelRequests,
      levelAnswer(done, text) {
        const request = levelRequests.shift();
        if (request) request.reply({done: done, text: text});
      },
      wait(ms) {
        wakeSound();
        return new Promise(resolve => {
          const timer = setTimeout(done, ms);
          function done() {
            clearTimeout(timer);
            wake = null;
            resolve();
          }
          wake = done;
        });
      },
      // Until the next animation frame, an event or `ms`, whichever comes first: true for an
      // event.
      waitFrame(ms) {
        wakeSound();
        return new Promise(resolve => {
          const timer = setTimeout(() => done(false), ms);
          const frame = requestAnimationFrame(() => done(false));
          const woken = () => done(true);
          function done(byEvent) {
            clearTimeout(timer);
            cancelAnimationFrame(frame);
            if (wake === woken) wake = null;
            resolve(byEvent);
          }
          wake = woken;
        });
      },
      // A hidden page gets no more frames: the game hears it is hidden at once, and so it does a
      // request for its levels, instead of both waiting for the page to show again.
      nextFrame() {
        wakeSound();
        return new Promise(resolve => {
          const done = () => {
            if (frameWake !== done) return;
            frameWake = null;
            resolve();
          };
          frameWake = done;
          requestAnimationFrame(done);
        });
      },
      takeFreshCanvas() {
        fitCanvas();
        const fresh = freshCanvas;
        freshCanvas = false;
        return fresh;
      },
      // Straight from the game's memory, and only the rows that changed.
      present(rgba, width, height, top, bottom) {
        const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
        context.putImageData(new ImageData(pixels, width, height), 0, 0, 0, top, width, bottom - top);
        drawn();
        watchScreen();
      },
      // A strip of rows of the stretched frame, `top` rows down the canvas.
      presentStrip(rgba, width, rows, top) {
        const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
        context.putImageData(new ImageData(pixels, width, rows), 0, top);
        drawn();
        watchScreen();
      },
      setIcon(rgba, width, height) {
        const icon = document.createElement('canvas');
        icon.width = width;
        icon.height = height;
        icon.getContext('2d').putImageData(
            new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
        document.querySelector('link[rel=icon]').href = icon.toDataURL('image/png');
      },
      setFullscreen(on) {
        if (on && !document.fullscreenElement) {
          document.documentElement.requestFullscreen().catch(() => {});
        } else if (!on && document.fullscreenElement) {
          document.exitFullscreen().catch(() => {});
        }
      },
      openText(text) {
        const url = URL.createObjectURL(new Blob([text], {type: 'text/plain;charset=utf-8'}));
        if (open(url, '_blank')) return;
        // A browser that opens new tabs only from a click (a pad's button is none) gets a link
        // to click.
        const link = document.createElement('a');
        link.href = url;
        link.target = '_blank';
        link.style.color = 'inherit';
        link.textContent = document.documentElement.lang === 'ru' ? 'Открыть описание игры'
                                                                  : 'Open the read-me';
        note.replaceChildren(link);
      },
      language(asked) {
        return asked ? (params.get('lang') || '') : ((navigator.languages || [])[0] || '');
      },
      openSound(output, rate, frames) {
        const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!Context) return false;
        const asked = {output, rate, frames, Context};
        soundAsked = asked;
        setTimeout(() => openOutput(asked), 1000);
        firstFrameShown.then(() => openOutput(asked));
        return true;
      },
      closeSound() {
        soundAsked = null;
        if (!sound) return;
        if (sound.node) {
          sound.node.onaudioprocess = null;
          if (sound.node.port) sound.node.port.onmessage = null;
          sound.node.disconnect();
        }
        sound.context.close();
        sound = null;
      },
      // For the page's tests: the output's analyser, how often it ran dry and how many buffers
      // the page rendered.
      sound() { return sound; },
      // For the page's tests: the screen the game last showed.
      screen() { return screenShown; },
      cannotSave() {
        say('Браузер не даёт сохранять: настройки и рекорды останутся только до закрытия вкладки.',
            'This browser keeps nothing for the page: settings and results last until the tab ' +
            'is closed.');
      },
      started(address) {
        game = address;
        canvas.focus();
        watchScreen();
      },
      ended() {
        game = 0;
        for (const request of levelRequests.splice(0)) request.reply({done: false, text: ''});
        document.getElementById('again').classList.add('shown');
      },
    },
  };

  document.getElementById('play-again').addEventListener('click', () => location.reload());

  // The music's bytes are asked for once the game is on the screen (site-tracks.js.in).
  const tracksFetched = firstFrameShown.then(() => Module.lapinorFetchSiteTracks?.());
  // Once the site is kept in the browser, the game installs and plays offline. The worker
  // fetches the whole site again to keep it, so it starts once the game is on the screen and its
  // music has come.
  if ('serviceWorker' in navigator) {
    tracksFetched.then(() => navigator.serviceWorker.register('service-worker.js'))
        .catch(() => {});
  }
})();
