// Once a visit has kept the site, the page starts and plays with its server gone, music included.
import {loudestWithin, openGame, serve, waitForStart, withBrowser} from './page.mjs';

export const tests = [{
  name: 'after one visit the page starts and plays its music with the server gone',
  run: context => withBrowser(context, async browser => {
    // A server of its own, to stop.
    const server = await serve(context.site);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const page = await openGame(browser, {...context, url}, {lang: 'en'});
    await page.evaluate(() => navigator.serviceWorker.ready);
    server.closeAllConnections();
    await new Promise(done => server.close(done));
    await page.reload();
    await waitForStart(page);
    const tracks = await page.evaluate(() => ['inmenu.mp3', 'ingame.mp3', 'inrage.mp3'].filter(
        name => Module.FS.analyzePath(`/lapinor/game/sounds/${name}`).object?.lapinorTrack));
    if (tracks.length !== 3) throw new Error(`with no server the page has only ${tracks.join()}`);
    await page.keyboard.press('Escape');
    if (!((await loudestWithin(page, 1500, 1e-3)) > 1e-3)) {
      throw new Error('no music with the server gone');
    }
    return 'started from the kept site: the three tracks there and the menu music heard';
  }),
}];
