// Takes the guide's five pictures as screenshots of the desktop client (the test build under Xvfb, WebKitGTK
// drawing the page as players see it, the simulator as the game) and writes them as
// ui/public/guide/<key>.jpg. It measures the element each badge points at and prints the badge positions
// in percent, comparing them with the ones the guide carries; a proof sheet with the guide's badges and the
// measured boxes drawn on each picture goes to test-artifacts/guide-pictures/.
//
// The window has a fixed inner size, the default theme and the machine's fonts; animations, transitions and
// the text caret are switched off, and every scene starts from a fresh page load, so that two runs give the
// same pictures. Run it through scripts/guide-pictures, which builds the client first and holds the desktop
// lock.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import jpeg from 'jpeg-js';
import { PNG } from 'pngjs';
import { guidePictures } from '../../../../ui/guide/guidePictures';
import { startSim } from '../../../../sim/sim';
import { DesktopClient } from '../driver';
import { engineOnLoopback, localEngine } from '../pageScripts';
import { drawBadge, drawBox, type Pixels } from './badges';
import { scenes, type Scene } from './scenes';

const repositoryRoot = fileURLToPath(new URL('../../../../', import.meta.url));
const pictureFolder = join(repositoryRoot, 'ui', 'public', 'guide');
const proofFolder = join(repositoryRoot, 'test-artifacts', 'guide-pictures');

/** The guide's nominal picture size; the window's inner size, so one CSS pixel is one picture pixel. */
const width = 1200;
const height = 800;
const jpegQuality = 80;
/** How far (in percent) a carried badge may sit from its measured point before the script says so. */
const tolerance = 1.5;

/** Page script: no animation, transition or blinking caret, so a screenshot never catches one midway. */
const stillPage = `
  const style = document.createElement('style');
  style.textContent = '*, *::before, *::after { animation: none !important; transition: none !important; caret-color: transparent !important; }';
  document.head.append(style);
  return true;`;

/** Page script: true once the fonts are loaded and two frames have been drawn since. */
const drawn = `
  await document.fonts.ready;
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  return true;`;

interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** One decimal, as the guide stores positions. */
const percent = (value: number, of: number) => Math.round((value / of) * 1000) / 10;

async function openFreshPage(client: DesktopClient): Promise<void> {
  // The reload waits a turn, so that the script answers before its page goes.
  await client.eval('main', 'setTimeout(() => location.reload(), 0); return true;');
  await client.until('the reloaded page', async () => {
    await client.pageReady('main');
    return client.eval<boolean>('main', `return !window.__guidePictureStale;`);
  });
  await client.eval('main', 'window.__guidePictureStale = true; return true;');
  await client.eval('main', engineOnLoopback);
  await client.eval('main', stillPage);
}

async function capture(client: DesktopClient, scene: Scene, scratch: string): Promise<string[]> {
  await openFreshPage(client);
  for (const step of scene.steps) {
    await client.until(`${step.what} (${scene.key})`, () => client.eval<boolean>('main', step.script));
  }
  await client.eval('main', drawn);
  const boxes: Box[] = [];
  for (const target of scene.targets) {
    boxes.push(
      await client.until(`${target.what} (${scene.key})`, () => client.eval<Box | false>('main', target.box)),
    );
  }
  const shot = join(scratch, `${scene.key}.png`);
  await client.snapshot('main', shot);
  const png = PNG.sync.read(readFileSync(shot));
  if (png.width !== width || png.height !== height)
    throw new Error(`The ${scene.key} screenshot is ${png.width}x${png.height}, not ${width}x${height}.`);
  writeFileSync(
    join(pictureFolder, `${scene.key}.jpg`),
    jpeg.encode({ width, height, data: png.data }, jpegQuality).data,
  );

  const report: string[] = [];
  const proof: Pixels = { width, height, data: png.data };
  const carried = guidePictures[scene.key].markers;
  boxes.forEach((box, index) => {
    const x = percent(box.left + box.width / 2, width);
    const y = percent(box.top + box.height / 2, height);
    const marker = carried[index];
    const off = marker === undefined || Math.hypot(marker.x - x, marker.y - y) > tolerance;
    report.push(
      `${scene.key} ${index + 1} ${scene.targets[index]?.what}: x ${x.toFixed(1)}, y ${y.toFixed(1)}` +
        (off ? `  (the guide has ${marker ? `${marker.x}, ${marker.y}` : 'no badge'})` : ''),
    );
    drawBox(proof, {
      left: Math.round(box.left),
      top: Math.round(box.top),
      width: Math.round(box.width),
      height: Math.round(box.height),
    });
  });
  carried.forEach((marker, index) =>
    drawBadge(proof, (marker.x / 100) * width, (marker.y / 100) * height, index + 1),
  );
  writeFileSync(join(proofFolder, `${scene.key}.png`), PNG.sync.write(png));
  return report;
}

async function main(): Promise<void> {
  mkdirSync(pictureFolder, { recursive: true });
  mkdirSync(proofFolder, { recursive: true });
  const scratch = mkdtempSync(join(tmpdir(), 'varnholt-guide-pictures-'));
  const sim = await startSim({ telnetPort: 0, enginePort: Number(new URL(localEngine).port), roundMs: 0 });
  const client = await DesktopClient.launch();
  try {
    await client.pageReady('main');
    await client.resize('main', width, height);
    const reports: string[] = [];
    for (const scene of scenes) reports.push(...(await capture(client, scene, scratch)));
    console.log(reports.join('\n'));
    const moved = reports.filter((line) => line.includes('the guide has')).length;
    if (moved > 0) {
      console.log(`${moved} badge(s) of ui/guide/guidePictures.ts no longer sit on what they name.`);
      process.exitCode = 1;
    }
  } finally {
    await client.stop();
    await sim.stop();
    rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error: unknown) => {
  console.error(
    `Could not take the guide pictures: ${error instanceof Error ? error.message : String(error)}`,
  );
  process.exit(1);
});
