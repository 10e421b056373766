// The guide's pictures against the desktop app they show (the test build under Xvfb, the simulator as the
// game): each screen is brought up as scripts/guide-pictures brings it up for its screenshot, and every
// numbered badge the guide carries must still sit on the element it names. A screen whose layout moved
// fails here until its picture is taken again and its badges are placed anew.
// Screenshots are kept in test-artifacts/desktop-guide/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { guidePictures } from '../../../ui/guide/guidePictures';
import { scenes } from './guidePictures/scenes';
import { badgeMoved, Stage } from './guidePictures/stage';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/desktop-guide/', import.meta.url));

let stage: Stage;

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  stage = await Stage.open();
});

afterAll(async () => {
  await stage?.close();
});

describe('the badges of the guide pictures', () => {
  it.each(scenes.map((scene) => [scene.key, scene] as const))(
    'every badge of "%s" sits on what it names',
    async (key, scene) => {
      const boxes = await stage.show(scene);
      await stage.client.snapshot('main', join(artifacts, `${key}.png`));
      const markers = guidePictures[key].markers;
      expect(markers).toHaveLength(scene.targets.length);
      const placed = scene.targets.map((target, index) => ({
        target: target.what,
        moved: badgeMoved(markers[index], boxes[index]),
      }));
      expect(placed).toEqual(scene.targets.map((target) => ({ target: target.what, moved: false })));
    },
  );
});
