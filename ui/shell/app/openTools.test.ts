// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { OpenTools } from './openTools';
import type { PopoutKey } from './popouts';

function tools(open: PopoutKey[] = []) {
  const raised: PopoutKey[] = [];
  const made = new OpenTools({
    open: new Set(open),
    raise: async (key) => void raised.push(key),
  });
  return { tools: made, raised };
}

describe('the open tools', () => {
  it('open the map and the guide in their pop-outs when those are open, and afresh otherwise', () => {
    const popped = tools(['map', 'guide']);
    popped.tools.openers.map?.();
    popped.tools.openers.guide?.();
    expect([popped.raised, popped.tools.state.map, popped.tools.state.guide]).toEqual([
      ['map', 'guide'],
      null,
      false,
    ]);

    const { tools: docked } = tools();
    docked.openMap(30, 's2');
    docked.openMap();
    expect(docked.state.map).toEqual({ zone: undefined, walkerId: null, serial: 2 });
    docked.closeMap();
    docked.openMap(12);
    expect(docked.state.map).toEqual({ zone: 12, walkerId: null, serial: 1 });
  });

  it.each([
    [
      { t: 'open-guide-link', view: 'map', zone: 30, character: 's1' },
      { map: { zone: 30, walkerId: 's1', serial: 1 } },
    ],
    [{ t: 'open-guide-link', view: 'library' }, { library: true }],
    [{ t: 'open-guide-link', view: 'profiles' }, { profiles: true }],
    [{ t: 'open-guide-link', view: 'settings' }, { settings: 'general' }],
  ] as const)('follow a guide link to %j', (link, opened) => {
    const { tools: made } = tools();
    let told = 0;
    made.onChange(() => (told += 1));
    made.followLink(link);
    expect([made.state, told]).toEqual([
      { profiles: false, library: false, account: false, guide: false, settings: null, map: null, ...opened },
      1,
    ]);
  });
});
