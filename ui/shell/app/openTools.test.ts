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

  it('opens the loot history from its tools-menu button and closes it again', () => {
    const { tools: open } = tools();
    open.openers['loot-history']?.();
    expect(open.state.lootHistory).toBe(true);
    open.hide('lootHistory');
    expect(open.state.lootHistory).toBe(false);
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
    const closed = made.state;
    expect(Object.values(closed).filter((open) => open !== false && open !== null)).toEqual([]);
    let told = 0;
    made.onChange(() => (told += 1));
    made.followLink(link);
    expect([made.state, told]).toEqual([{ ...closed, ...opened }, 1]);
  });

  it('start the Build window afresh for a new request once its guard lets go, and raise it for the same one', () => {
    const { tools: made } = tools();
    const mob = (vnum: number) => ({ target: { who: 's1', kind: 'mob', vnum } as const });
    const asked: (() => void)[] = [];
    const window = () =>
      made.state.build && { on: made.state.build.request, raised: made.state.build.activation };

    made.openers.build?.();
    expect(window()).toEqual({ on: null, raised: 1 });
    // Without a guard given yet the window has nothing to lose.
    made.openBuild(mob(3010));
    expect(window()).toEqual({ on: mob(3010), raised: 2 });
    made.setBuildGuard((action) => asked.push(action));

    made.openBuild(mob(3010));
    made.openers.build?.();
    expect([window(), asked.length]).toEqual([{ on: mob(3010), raised: 4 }, 0]);

    made.openBuild(mob(3011));
    expect([window(), asked.length]).toEqual([{ on: mob(3010), raised: 4 }, 1]);
    asked[0]();
    expect(window()).toEqual({ on: mob(3011), raised: 5 });
    const key = made.state.build?.key;

    made.closeBuild();
    expect(made.state.build).toBeNull();
    // A closed window asks nothing: its guard went with it.
    made.openBuild(mob(3012));
    expect([window(), asked.length, made.state.build?.key === key]).toEqual([
      { on: mob(3012), raised: 6 },
      1,
      false,
    ]);
  });

  it('open the player editor for a player request, leaving the Build window and its guard alone', () => {
    const { tools: made } = tools();
    const asked: (() => void)[] = [];
    made.openBuild({ target: { who: 's1', kind: 'mob', vnum: 3010 } });
    made.setBuildGuard((action) => asked.push(action));
    const build = made.state.build;

    made.openBuild({ player: { who: 's1', name: 'Quill' } });
    expect([made.state.player, made.state.build, asked.length]).toEqual([
      { who: 's1', name: 'Quill' },
      build,
      0,
    ]);
    made.openBuild({ player: { who: 's1', name: 'Aldric' } });
    expect(made.state.player).toEqual({ who: 's1', name: 'Aldric' });
    made.closePlayer();
    expect(made.state.player).toBeNull();

    made.openers['test-companions']?.();
    expect(made.state.companions).toBe(true);
    made.hide('companions');
    expect(made.state.companions).toBe(false);
  });
});
