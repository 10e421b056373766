import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { guardPostSpawn } from '../../testing/mobLoadsTesting';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { MobLoadsPanel, type MobLoadsPanelProps } from './MobLoadsPanel';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

function show(patch: Partial<MobLoadsPanelProps> = {}) {
  const session = new ScriptedSession();
  const openPrototype = vi.fn();
  const openZoneCommand = vi.fn();
  const props: MobLoadsPanelProps = {
    vnum: 3201,
    client: new BuilderClient(session),
    onOpenPrototype: openPrototype,
    onOpenZoneCommand: openZoneCommand,
    ...patch,
  };
  rendered = renderInPage(<MobLoadsPanel {...props} />);
  return { session, props, openPrototype, openZoneCommand };
}

async function answer(session: ScriptedSession, packages: [string, Record<string, unknown>][]) {
  await act(async () => {
    await settle();
    session.answer(packages);
    await settle();
  });
}

const panel = () => document.querySelector('section') as HTMLElement;
const lines = () => Array.from(panel().querySelectorAll('p'), (line) => line.textContent);
const button = (text: string) => {
  const found = Array.from(panel().querySelectorAll('button')).find((each) => each.textContent === text);
  if (!found) throw new Error(`No button reads ${text}.`);
  return found;
};

describe('where this mob loads', () => {
  it('asks the game for the mobile and lists each spawn with what it is given or equipped with', async () => {
    const { session } = show();
    expect(lines()).toEqual(['Reading spawn locations…']);
    await act(settle);
    expect(session.sent.at(-1)).toMatchObject({ pkg: 'Builder.Loads', data: { kind: 'mob', vnum: 3201 } });
    await answer(session, [
      [
        'Builder.Loads',
        {
          vnum: 3201,
          resets: [
            guardPostSpawn,
            { zone: 40, line: 12, editable: false, room: null, max: 2, chance: 25, items: [] },
          ],
        },
      ],
    ]);
    expect(lines()).toEqual([
      'Zone #32, reset line 4 · A Guard Post #3205 · max 1, 100%',
      '↳ Equip a crown of bent nails #3215 · 50% · wear slot 6 Reset line 5',
      '↳ Give a rusty key #3220 · 100% Reset line 6',
      'Zone #40, reset line 12 · Room unavailable · max 2, 25%',
    ]);
    expect(button('Zone #40, reset line 12').disabled).toBe(true);
    expect(button('A Guard Post #3205').title).toBe('Edit this room');
    expect(button('a rusty key #3220').title).toBe('Edit this object');
  });

  it('opens the zone command, the room and the item each button names', async () => {
    const { session, openPrototype, openZoneCommand } = show();
    await answer(session, [['Builder.Loads', { vnum: 3201, resets: [guardPostSpawn] }]]);
    act(() => button('Zone #32, reset line 4').click());
    act(() => button('Reset line 6').click());
    act(() => button('A Guard Post #3205').click());
    act(() => button('a crown of bent nails #3215').click());
    expect(openZoneCommand.mock.calls).toEqual([
      [32, 4],
      [32, 6],
    ]);
    expect(openPrototype.mock.calls).toEqual([
      ['room', 3205],
      ['obj', 3215],
    ]);
  });

  it('shows the lines without zone-command buttons where the window cannot open them', async () => {
    const { session } = show({ onOpenZoneCommand: undefined });
    await answer(session, [['Builder.Loads', { vnum: 3201, resets: [guardPostSpawn] }]]);
    expect(lines()[0]).toBe('Zone #32, reset line 4 · A Guard Post #3205 · max 1, 100%');
    expect(Array.from(panel().querySelectorAll('button'), (each) => each.textContent)).toEqual([
      'A Guard Post #3205',
      'a crown of bent nails #3215',
      'a rusty key #3220',
    ]);
  });

  it.each<[string, [string, Record<string, unknown>], string]>([
    ['no spawn', ['Builder.Loads', { vnum: 3201, resets: [] }], 'No room spawn resets.'],
    [
      'a refusal',
      ['Builder.Result', { ok: false, message: 'You cannot build in zone 32.' }],
      'You cannot build in zone 32.',
    ],
  ])('says so on %s', async (_, reply, line) => {
    const { session } = show();
    await answer(session, [reply]);
    expect(lines()).toEqual([line]);
  });

  it('drops the answer for a mobile no longer shown and asks for the new one', async () => {
    const { session, props } = show();
    rendered?.rerender(<MobLoadsPanel {...props} vnum={3202} />);
    await answer(session, [['Builder.Loads', { vnum: 3201, resets: [guardPostSpawn] }]]);
    expect(lines()).toEqual(['Reading spawn locations…']);
    await answer(session, [['Builder.Loads', { vnum: 3202, resets: [] }]]);
    expect(session.sent.map((message) => message.data.vnum)).toEqual([3201, 3202]);
    expect(lines()).toEqual(['No room spawn resets.']);
  });
});
