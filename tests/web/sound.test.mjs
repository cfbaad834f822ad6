// The menu music reaches the page's output within a second of the first key, and a game played
// for ten seconds says how often the output ran dry.
import {openGame, sleep, withBrowser} from './page.mjs';

// The loudest sample the output's analyser holds now; null while the page has no output.
function loudest(page) {
  return page.evaluate(() => {
    const sound = Module.lapinorPage.sound();
    if (!sound) return null;
    const samples = new Float32Array(sound.tap.fftSize);
    sound.tap.getFloatTimeDomainData(samples);
    return samples.reduce((most, v) => Math.max(most, Math.abs(v)), 0);
  });
}

export const tests = [{
  name: 'menu music within a second of the first key; underruns in ten seconds of play',
  // The browser's own rule: no sound before the player's first key.
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {lang: 'en'});
    const state = await page.evaluate(() => Module.lapinorPage.sound()?.context.state);
    if (state === undefined) throw new Error('the page opened no sound output');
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
    await page.keyboard.press('Enter');  // a new game
    const before = await page.evaluate(() => Module.lapinorPage.sound().underruns);
    await sleep(10000);
    const after = await page.evaluate(() => Module.lapinorPage.sound().underruns);
    return `output ${state} before the key, heard ${heard} ms after it; ` +
           `${after - before} underruns counted in 10 s of play (${before} before)`;
  }, undefined, false),
}];
