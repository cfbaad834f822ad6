// The menu music reaches the page's output within a second of the first key, and a game played
// for ten seconds says how often the output ran dry (a page that stops for longer than the sound
// queued must be seen to make it run dry). The music is streamed: each track, played
// through and over again, is the browser's own decoding of the whole file, each sample within
// half a 16-bit step, while the page holds only seconds of it.
import {loudest, loudestWithin, openGame, sleep, withBrowser} from './page.mjs';

// How many tracks are streamed once none waits for its bytes any longer (site-tracks.js.in).
async function settledTracks(page) {
  const handle = await page.waitForFunction(() => {
    const sounds = [...Module.lapinorSounds.all.values()];
    const waiting = sounds.some(sound => sound.read && !sound.head && !sound.failed);
    return !waiting && sounds.filter(sound => sound.head).length + 1;
  }, {timeout: 10000});
  return (await handle.jsonValue()) - 1;
}

export const tests = [{
  name: 'menu music within a second of the first key; underruns in ten seconds of play',
  // The browser's own rule: no sound before the player's first key.
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {lang: 'en'});
    // The output is made once the first frame is on the screen.
    const made = await page.waitForFunction(() => Module.lapinorPage.sound(), {timeout: 1000})
                     .then(() => true, () => false);
    if (!made) throw new Error('the page made no sound output within a second of its first frame');
    const state = await page.evaluate(() => Module.lapinorPage.sound().context.state);
    const pressed = Date.now();
    await page.keyboard.press('Escape');
    let heard = null;
    while (Date.now() - pressed < 1000) {
      if ((await loudest(page)) > 1e-3) {
        heard = Date.now() - pressed;
        break;
      }
      await sleep(20);
    }
    if (heard === null) {
      const now = await page.evaluate(() => Module.lapinorPage.sound().context.state);
      throw new Error(`silence a second after the first key (output ${state} -> ${now})`);
    }
    // The sound thread plays from its queue while the page is busy, and says when the page kept
    // it waiting longer than the queue lasts. Held up while the menu's music plays: ten seconds
    // into a game left alone the snake has hit the wall, and in that silence the page sends the
    // sound thread nothing that could run dry.
    const thread =
        await page.evaluate(() => Module.lapinorPage.sound().node instanceof AudioWorkletNode);
    if (!thread) throw new Error('the sound is not played on a sound thread of its own');
    const unstalled = await page.evaluate(() => Module.lapinorPage.sound().underruns);
    await page.evaluate(() => {
      const until = performance.now() + 400;
      while (performance.now() < until) {}
    });
    await sleep(300);
    const stalled = await page.evaluate(() => Module.lapinorPage.sound().underruns);
    if (stalled === unstalled) {
      throw new Error('the page kept the sound waiting 400 ms and no gap was counted');
    }
    await page.keyboard.press('Enter');  // a new game
    const before = await page.evaluate(() => Module.lapinorPage.sound().underruns);
    await sleep(10000);
    const after = await page.evaluate(() => Module.lapinorPage.sound().underruns);
    return `output ${state} before the key, heard ${heard} ms after it; ` +
           `${after - before} underruns counted in 10 s of play (${before} before)`;
  }, undefined, false),
}, {
  name: 'a paused game renders no sound after half a second; unpaused, the music comes back',
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {lang: 'en'});
    const sound = () => page.evaluate(() => {
      const {rendered, underruns} = Module.lapinorPage.sound();
      return {rendered, underruns, screen: Module.lapinorPage.screen()};
    });
    await page.keyboard.press('Escape');
    if (!((await loudestWithin(page, 1000, 1e-3)) > 1e-3)) throw new Error('no menu music');
    await page.keyboard.press('Enter');  // a new game
    await sleep(1000);
    const playing = await sound();
    await page.keyboard.press('KeyP');
    // The music stops with the pause; a quarter second later the output sleeps.
    await sleep(1000);
    const paused = await sound();
    await sleep(500);
    const later = await sound();
    if (paused.screen !== 1) throw new Error(`P left the game on screen ${paused.screen}`);
    if (!(later.rendered > playing.rendered)) throw new Error('the page counts no buffers rendered');
    if (later.rendered !== paused.rendered) {
      throw new Error(`${later.rendered - paused.rendered} buffers rendered in 0.5 s of pause`);
    }
    if ((await loudest(page)) > 1e-4) throw new Error('the paused game still sounds');
    await page.keyboard.press('KeyP');
    const resumed = Date.now();
    if (!((await loudestWithin(page, 1000, 1e-3)) > 1e-3)) {
      throw new Error('silence a second after the game was unpaused');
    }
    const heard = Date.now() - resumed;
    const woken = await sound();
    if (woken.rendered <= later.rendered) throw new Error('music heard with no buffer rendered');
    // The sound thread's queue ran out when the page stopped: that is no gap in the sound. (The
    // page hears of the count only with the buffers given back, that is once awake.)
    if (woken.underruns !== playing.underruns) {
      throw new Error(`${woken.underruns - playing.underruns} underruns counted through the pause`);
    }
    return `${later.rendered - playing.rendered} buffers rendered from the pause on, none in its ` +
           `last 0.5 s; music heard ${heard} ms after unpausing`;
  }),
}, {
  name: 'without a sound thread (an address that is not secure) the page plays the music itself',
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {
      lang: 'en',
      before: () => delete BaseAudioContext.prototype.audioWorklet,
    });
    await page.keyboard.press('Escape');
    if (!((await loudestWithin(page, 1000, 1e-3)) > 1e-3)) {
      throw new Error('silence a second after the first key');
    }
    const kind = await page.evaluate(() => Module.lapinorPage.sound().node.constructor.name);
    if (kind !== 'ScriptProcessorNode') throw new Error(`the music went through a ${kind}`);
  }),
}, {
  name: 'streamed music is the whole decoding, played twice through; seconds of it are held',
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {lang: 'en'});
    await page.keyboard.press('Escape');
    await sleep(1500);
    await settledTracks(page);
    return page.evaluate(async () => {
      const held = [];
      for (const sound of Module.lapinorSounds.all.values()) {
        if (!sound.head) continue;
        const chunks = sound.chunks.reduce((sum, chunk) => sum + chunk.data.length, 0);
        held.push((sound.head.length + chunks) / sound.channels / sound.rate);
      }
      if (held.length !== 3) throw new Error(`${held.length} tracks streamed, not the three`);
      // Only the menu's track is read, half a second ahead of what plays; the others keep their
      // first quarter second and the quarter second after where they were read to, and decode
      // nothing.
      held.sort((a, b) => a - b);
      if (held[2] > 1.5) throw new Error(`the track that plays holds ${held[2]} s decoded`);
      if (held[1] > 0.55) throw new Error(`a track no one reads holds ${held[1]} s decoded`);
      const decoding = [...Module.lapinorSounds.all.values()].filter(sound => sound.decoding);
      if (decoding.length > 1) throw new Error(`${decoding.length} tracks are decoding`);

      const results = [];
      // One track read from the browser's copy a few frames at a time, one from bytes in memory,
      // one left unread at times for longer than what it decoded ahead is kept (as a paused
      // track is), so that it goes on from slices decoded anew in the middle of the track.
      for (const [name, fromBlob, pauses] of [['inmenu.mp3', true, false],
                                              ['inrage.mp3', false, false],
                                              ['ingame.mp3', true, true]]) {
        const site = Module.FS.lookupPath(`/lapinor/game/sounds/${name}`).node.lapinorTrack;
        if (!site) throw new Error(`${name} is not the site's`);
        const blob = await Module.lapinorSiteTrackBytes(site);
        const bytes = new Uint8Array(await blob.arrayBuffer());
        const whole = await new OfflineAudioContext(1, 1, 44100).decodeAudioData(bytes.slice().buffer);
        const track = await Module.lapinorStreamMusic(fromBlob ? blob : bytes);
        if (!track) throw new Error(`${name} is not streamed`);
        // What the page said of the track before its bytes came is what they hold.
        if (track.channels !== site.channels || track.rate !== site.rate) {
          throw new Error(`${name} was named ${site.channels} channels at ${site.rate} Hz, ` +
                          `has ${track.channels} at ${track.rate}`);
        }
        const channels = [...Array(whole.numberOfChannels).keys()].map(c => whole.getChannelData(c));
        const into = new Float32Array(4096 * track.channels);
        let worst = 0;
        let restarts = 0;
        for (let lap = 0; lap < 2; ++lap) {
          let at = 0;
          for (let reads = 1;; ++reads) {
            if (pauses && reads % 250 === 0) {
              await new Promise(resolve => setTimeout(resolve, 1000));
              const kept = (track.heldEnd() - at) / track.rate;
              if (track.decoding || kept > 0.26) {
                throw new Error(`${name} unread for a second holds ${kept.toFixed(2)} s ahead`);
              }
              ++restarts;
            }
            const got = track.read(at, 4096, into);
            if (got === 0) break;
            if (got < 0) {
              await new Promise(resolve => setTimeout(resolve, 2));
              continue;
            }
            for (let i = 0; i < got * track.channels; ++i) {
              const expected = channels[i % track.channels][at + Math.floor(i / track.channels)];
              worst = Math.max(worst, Math.abs(into[i] - expected));
            }
            at += got;
          }
          if (at !== whole.length) throw new Error(`${name} lap ${lap}: ${at} frames, not ${whole.length}`);
        }
        track.close();
        // Held at 16 bits: within half a step of that.
        if (worst > 0.5 / 32767 + 1e-7) throw new Error(`${name} differs by up to ${worst}`);
        results.push(`${name} ${whole.length} frames twice through` +
                     (pauses ? ` taken up anew after ${restarts} pauses` : ''));
      }
      return `held ${held.map(s => s.toFixed(1)).join(', ')} s decoded; ${results.join('; ')}, each sample within half a 16-bit step`;
    });
  }),
}, ...[
  // As on the desktop: a missing track silences all music; one that is there but no music
  // silences only itself.
  {what: 'does not give', status: 404, body: '', there: 'true,true,false', menuMusic: false},
  {what: 'gives as a page of text', status: 200, body: '<!doctype html><title>Not here</title>',
   there: 'true,true,true', menuMusic: true},
].map(({what, status, body, there, menuMusic}) => ({
  name: `the rage track the site ${what}: menu music ${menuMusic ? 'plays' : 'silent'}; play goes on`,
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {
      lang: 'en',
      before: `(() => {
        const fetchFromSite = globalThis.fetch;
        globalThis.fetch = (address, options) => String(address).endsWith('inrage.mp3')
            ? Promise.resolve(new Response(${JSON.stringify(body)}, {status: ${status}}))
            : fetchFromSite(address, options);
      })()`,
    });
    const found = await page.evaluate(() => ['inmenu.mp3', 'ingame.mp3', 'inrage.mp3'].map(
        name => Module.FS.analyzePath(`/lapinor/game/sounds/${name}`).exists));
    if (found.join() !== there) throw new Error(`tracks there: ${found.join()}`);
    const streamed = await settledTracks(page);
    if (streamed !== 2) throw new Error(`${streamed} tracks streamed, not the other two`);
    await page.keyboard.press('Escape');
    const most = await loudestWithin(page, 1500, 1e-3);
    if (menuMusic ? !(most > 1e-3) : most > 1e-4) throw new Error(`menu music at ${most}`);
    await page.keyboard.press('Enter');  // a new game, which plays without its track too
    await sleep(500);
    if (page.problems.length) throw new Error(`console: ${page.problems.join(' | ')}`);
    return `tracks there: ${found.join()}; loudest ${most.toFixed(4)} in 1.5 s after the first key`;
  }),
}))];
