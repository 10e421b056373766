import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { buttonNamed } from '../../testing/settingsTesting';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { WhereItLoads } from './WhereItLoads';

let rendered: Rendered | undefined;
let session: ScriptedSession;
let opened: [number, number][];

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

function show(vnum: number, openable = true) {
  session = new ScriptedSession();
  opened = [];
  const client = new BuilderClient(session);
  const element = (at: number) => (
    <WhereItLoads
      client={client}
      vnum={at}
      onOpenZoneCommand={openable ? (zone, line) => opened.push([zone, line]) : undefined}
    />
  );
  rendered = renderInPage(element(vnum));
  return (next: number) => rendered?.rerender(element(next));
}

async function answer(data: Record<string, unknown>, pkg = 'Builder.Loads') {
  await act(async () => {
    await settle();
    session.answer([[pkg, data]]);
    await settle();
  });
}

const text = () => document.querySelector('.object-loads')?.textContent ?? '';
const items = () => [...document.querySelectorAll('.object-loads li')].map((item) => item.textContent);

const chiefCrown = {
  vnum: 3215,
  resets: [
    {
      zone: 32,
      line: 4,
      editable: true,
      kind: 'equip',
      slotName: 'head',
      mob: 3201,
      mobName: 'the goblin chieftain',
      room: 3205,
      max: 1,
      chance: 100,
      if: 1,
    },
    {
      zone: 41,
      line: 12,
      editable: false,
      kind: 'room',
      room: 4110,
      roomName: 'A Dusty Vault',
      max: 2,
      chance: 25,
    },
    { zone: 41, line: 'x' },
  ],
  mythics: [{ mob: 3201, mobName: 'the goblin chieftain', chance: 5 }],
  shops: [{ shop: 12, keeper: 3010, keeperName: 'the armourer' }],
};

describe('where an item loads', () => {
  it('asks once for the item and lists its zone commands, boss drops and shops', async () => {
    show(3215);
    expect(text()).toContain('Looking up zone commands…');
    await answer(chiefCrown);
    expect(items()).toEqual([
      'Zone 32 line 4 equipped on head by #3201 the goblin chieftain in room #3205, max 1, chance 100%; if the command above succeeded',
      'Zone 41 line 12 in room #4110 (A Dusty Vault), max 2, chance 25%; always',
      'Mobile #3201 the goblin chieftain — rolls on death, chance 5%',
      'Sold in shop #12 by the armourer (#3010)',
    ]);
    expect(text()).toContain('Mythic drop sources');
    expect(session.sent).toEqual([
      { pkg: 'Builder.Loads', data: expect.objectContaining({ kind: 'obj', vnum: 3215 }) },
    ]);
  });

  it('opens a zone command only where the builder may build', async () => {
    show(3215);
    await answer(chiefCrown);
    const [open, closed] = [buttonNamed('Zone 32 line 4'), buttonNamed('Zone 41 line 12')];
    expect([open.title, open.disabled, closed.title, closed.disabled]).toEqual([
      'Open this zone command',
      false,
      'You cannot build in that zone',
      true,
    ]);
    act(() => open.click());
    expect(opened).toEqual([[32, 4]]);
  });

  it('shows the lines without buttons in a window that cannot open zone commands', async () => {
    show(3215, false);
    await answer(chiefCrown);
    expect(document.querySelectorAll('.object-loads button')).toHaveLength(0);
    expect(items()[0]).toMatch(/^Zone 32 line 4 equipped on head/);
  });

  it.each<[string, string, Record<string, unknown>, string]>([
    ['no reset', 'Builder.Loads', { vnum: 3215 }, 'No zone command loads this item.'],
    [
      'a refusal',
      'Builder.Result',
      { ok: false, message: 'You cannot build in zone 32.' },
      'Could not list where it loads: You cannot build in zone 32.',
    ],
  ])('says so for %s', async (_, pkg, data, said) => {
    show(3215);
    await answer(data, pkg);
    expect(text()).toContain(said);
    expect(text()).not.toContain('Looking up');
  });

  it('drops the answer for an item no longer shown and reads the one shown', async () => {
    const showItem = show(3215);
    showItem(3216);
    await answer(chiefCrown);
    expect(text()).toContain('Looking up zone commands…');
    expect(session.sent.map(({ data }) => data.vnum)).toEqual([3215, 3216]);
    await answer({ vnum: 3216, resets: [] });
    expect(text()).toContain('No zone command loads this item.');
  });
});
