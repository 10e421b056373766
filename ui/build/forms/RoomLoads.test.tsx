import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { FixtureBuilderGame } from '../../testing/fixtureBuilderGame';
import { townResets } from '../../testing/roomFormTesting';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { RoomLoads, type RoomLoadsProps } from './RoomLoads';

let rendered: Rendered | undefined;
let client: BuilderClient | undefined;

afterEach(() => {
  rendered?.unmount();
  client?.dispose();
  rendered = undefined;
  client = undefined;
});

async function show(
  props: Partial<RoomLoadsProps> = {},
  session: ScriptedSession = new FixtureBuilderGame([], { 30: townResets }),
) {
  client = new BuilderClient(session);
  const all: RoomLoadsProps = { client, room: 3001, zone: 30, ...props };
  rendered = renderInPage(<RoomLoads {...all} />);
  await act(settle);
  return all;
}

const panelText = () => document.querySelector('.room-loads')?.textContent ?? '';
const buttonTexts = () =>
  Array.from(document.querySelectorAll('.room-loads button'), (each) => each.textContent);
const press = (name: string) => {
  const found = Array.from(document.querySelectorAll('button')).find((each) => each.textContent === name);
  if (!found) throw new Error(`No button ${name}.`);
  act(() => found.click());
};

describe("this room's loads", () => {
  it('lists the commands that place something in the room, held items with their holder, each opening its line', async () => {
    const open = vi.fn();
    await show({ onOpenZoneCommand: open });
    expect(buttonTexts()).toEqual([
      "Edit this room's reset commands",
      'Line 1 · M · the town guard · 100%',
      'Line 2 · E · a watchman’s sword · 100%',
      'Line 5 · D · Door · 100%',
      'Line 6 · O · a copper coin · 25%',
    ]);
    press("Edit this room's reset commands");
    press('Line 5 · D · Door · 100%');
    expect(open.mock.calls).toEqual([
      [30, 1],
      [30, 5],
    ]);
  });

  it.each<[string, Partial<RoomLoadsProps>, number]>([
    ["the room's first command", { room: 3005 }, 3],
    ['line 1 for a room nothing loads into', { room: 3002 }, 1],
  ])('opens the zone commands at %s', async (_case, props, line) => {
    const open = vi.fn();
    await show({ ...props, onOpenZoneCommand: open });
    press("Edit this room's reset commands");
    expect(open).toHaveBeenCalledWith(30, line);
  });

  it('lists the lines without buttons for a window that cannot open zone commands', async () => {
    await show();
    expect(buttonTexts()).toEqual([]);
    expect(panelText()).toContain('Line 6 · O · a copper coin · 25%');
  });

  it("says it is reading, then shows the game's refusal in place", async () => {
    const session = new ScriptedSession();
    await show({ onOpenZoneCommand: vi.fn() }, session);
    expect(panelText()).toContain("Reading the zone's commands…");
    await act(async () => {
      session.answer([['Builder.Result', { ok: false, message: 'You cannot build in zone 30.' }]]);
      await settle();
    });
    expect(document.querySelector('.room-loads .form-error')?.textContent).toBe(
      'You cannot build in zone 30.',
    );
    expect(panelText()).not.toContain('Reading');
  });

  it('drops the answer for a room no longer shown', async () => {
    const session = new ScriptedSession();
    const props = await show({}, session);
    rendered?.rerender(<RoomLoads {...props} room={3005} />);
    await act(async () => {
      session.answer([['Builder.Resets', { head: { name: 'Town' }, rows: townResets, more: false }]]);
      await settle();
    });
    expect(panelText()).not.toContain('Line 1');
    await act(async () => {
      session.answer([['Builder.Resets', { head: { name: 'Town' }, rows: townResets, more: false }]]);
      await settle();
    });
    expect(panelText()).toContain('Line 3 · O · an iron-bound chest · 100%');
    expect(panelText()).not.toContain('Line 1');
  });

  it('shows nothing for a room of no known zone', async () => {
    await show({ zone: undefined });
    expect(document.querySelector('.room-loads')).toBeNull();
  });
});
