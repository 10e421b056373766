// Takes the guide's five pictures as screenshots of the desktop client (the test build under Xvfb, WebKitGTK
// drawing the page as players see it, the simulator as the game) and writes them as
// ui/public/guide/<key>.jpg. It measures the element each badge points at and prints the badge positions
// in percent, comparing them with the ones the guide carries; a proof sheet with the guide's badges and the
// measured boxes drawn on each picture goes to test-artifacts/guide-pictures/.
//
// Run it through scripts/guide-pictures, which builds the client first and holds the desktop lock.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import jpeg from 'jpeg-js';
import { PNG } from 'pngjs';
import { guidePictures } from '../../../../ui/guide/guidePictures';
import { drawBadge, drawBox } from './badges';
import { scenes, type Scene } from './scenes';
import { badgeMoved, badgePoint, pictureHeight, pictureWidth, Stage } from './stage';

const repositoryRoot = fileURLToPath(new URL('../../../../', import.meta.url));
const pictureFolder = join(repositoryRoot, 'ui', 'public', 'guide');
const proofFolder = join(repositoryRoot, 'test-artifacts', 'guide-pictures');

const jpegQuality = 80;

/** Takes one picture and its proof sheet; the report lines of its badges, and whether any has moved. */
async function capture(
  stage: Stage,
  scene: Scene,
  scratch: string,
): Promise<{ lines: string[]; moved: number }> {
  const boxes = await stage.show(scene);
  const shot = join(scratch, `${scene.key}.png`);
  await stage.client.snapshot('main', shot);
  const png = PNG.sync.read(readFileSync(shot));
  if (png.width !== pictureWidth || png.height !== pictureHeight)
    throw new Error(
      `The ${scene.key} screenshot is ${png.width}x${png.height}, not ${pictureWidth}x${pictureHeight}.`,
    );
  writeFileSync(
    join(pictureFolder, `${scene.key}.jpg`),
    jpeg.encode({ width: png.width, height: png.height, data: png.data }, jpegQuality).data,
  );

  const carried = guidePictures[scene.key].markers;
  let moved = 0;
  const lines = boxes.map((box, index) => {
    const { x, y } = badgePoint(box);
    const marker = carried[index];
    const off = badgeMoved(marker, box);
    if (off) moved += 1;
    drawBox(png, {
      left: Math.round(box.left),
      top: Math.round(box.top),
      width: Math.round(box.width),
      height: Math.round(box.height),
    });
    const note = off ? `  (the guide has ${marker ? `${marker.x}, ${marker.y}` : 'no badge'})` : '';
    return `${scene.key} ${index + 1} ${scene.targets[index]?.what}: x ${x.toFixed(1)}, y ${y.toFixed(1)}${note}`;
  });
  carried.forEach((marker, index) =>
    drawBadge(png, (marker.x / 100) * png.width, (marker.y / 100) * png.height, index + 1),
  );
  writeFileSync(join(proofFolder, `${scene.key}.png`), PNG.sync.write(png));
  return { lines, moved };
}

async function main(): Promise<void> {
  mkdirSync(pictureFolder, { recursive: true });
  mkdirSync(proofFolder, { recursive: true });
  const scratch = mkdtempSync(join(tmpdir(), 'varnholt-guide-pictures-'));
  const stage = await Stage.open();
  try {
    let moved = 0;
    for (const scene of scenes) {
      const report = await capture(stage, scene, scratch);
      console.log(report.lines.join('\n'));
      moved += report.moved;
    }
    if (moved > 0) {
      console.log(`${moved} badge(s) of ui/guide/guidePictures.ts no longer sit on what they name.`);
      process.exitCode = 1;
    }
  } finally {
    await stage.close();
    rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error: unknown) => {
  console.error(
    `Could not take the guide pictures: ${error instanceof Error ? error.message : String(error)}`,
  );
  process.exit(1);
});
