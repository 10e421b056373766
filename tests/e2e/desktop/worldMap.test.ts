// The world view of the Map window in the desktop app (the test build under Xvfb, WebKitGTK drawing the
// page, the simulator's world export): the window opens from the toolbar, switches to "World", and every
// zone of the export the world map shows is drawn as an outline, with labels that never overlap.
// The screenshot is kept in test-artifacts/desktop-worldmap/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { DesktopClient } from './driver';
import { click, engineOnLoopback, localEngine } from './pageScripts';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/desktop-worldmap/', import.meta.url));

interface Drawn {
  /** Zone vnum to the size of its outline on the screen. */
  readonly outlines: Record<string, { width: number; height: number }>;
  readonly labels: { name: string; left: number; top: number; right: number; bottom: number }[];
}

/** Page script: the drawn zones and the boxes of their labels; false until the world view shows any. */
const drawnWorld = `
  const view = document.querySelector('[role="dialog"][aria-label="Map"] .world-map');
  if (!view || !view.querySelector('.wm-outline')) return false;
  const outlines = {};
  for (const zone of view.querySelectorAll('[data-zone]')) {
    const box = zone.querySelector('.wm-outline')?.getBoundingClientRect();
    if (box) outlines[zone.getAttribute('data-zone')] = { width: box.width, height: box.height };
  }
  const labels = [...view.querySelectorAll('.wm-label')].map((label) => {
    const box = label.getBoundingClientRect();
    return {
      name: label.querySelector('strong')?.textContent ?? '',
      left: box.left, top: box.top, right: box.right, bottom: box.bottom,
    };
  });
  return { outlines, labels };`;

let sim: Sim;
let client: DesktopClient;

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  const url = new URL(localEngine.replace(/^ws:/, 'http:'));
  sim = await startSim({ telnetPort: 0, enginePort: Number(url.port), roundMs: 0 });
  client = await DesktopClient.launch();
  await client.pageReady('main');
  await client.eval('main', engineOnLoopback);
});

afterAll(async () => {
  await client?.stop();
  await sim?.stop();
});

describe('the world view in the desktop app', () => {
  it('draws every zone of the world map as an outline, with labels that never overlap', async () => {
    await client.resize('main', 1440, 880);
    await client.until('the Map window', () =>
      client.eval('main', click('Map', `document.getElementById('client-toolbar')`)),
    );
    await client.until('the world view switch', () =>
      client.eval('main', click('World', `document.querySelector('[role="group"][aria-label="Map view"]')`)),
    );
    const drawn = await client.until('the zones of the world view', () =>
      client.eval<Drawn | false>('main', drawnWorld),
    );

    // The public export: the staff workshop is hidden from players; the Mirror Maze, which no road
    // reaches, stands apart but is still drawn.
    expect(Object.keys(drawn.outlines).sort()).toEqual(['30', '31', '32', '40']);
    for (const [zone, size] of Object.entries(drawn.outlines)) {
      expect({ zone, drawn: size.width > 4 && size.height > 4 }).toEqual({ zone, drawn: true });
    }
    // Labels are placed by zone size and a label that would overlap one already placed is left out, so
    // the town, the largest zone, is always named and every label names a drawn zone.
    const names = drawn.labels.map((label) => label.name);
    expect(names).toContain('Varnholt');
    expect(
      names.filter(
        (name) =>
          !['The Glimmer Cave', 'The Mirror Maze', 'The Whispering Forest', 'Varnholt'].includes(name),
      ),
    ).toEqual([]);
    const overlapping = drawn.labels.flatMap((a, i) =>
      drawn.labels
        .slice(i + 1)
        .filter((b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
        .map((b) => `${a.name} / ${b.name}`),
    );
    expect(overlapping).toEqual([]);
    await client.snapshot('main', join(artifacts, 'world-view.png'));
  });
});
