// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ReopenedPopout } from '../layout';
import { PopoutWindows, popoutTexts } from './popoutWindows';

/** The frame's side of the record: a layout list, notices, and an opener that answers as told. */
function record(reopened: ReopenedPopout[] = [], answer: () => Promise<boolean> = async () => true) {
  const state = { reopened, banners: [] as string[], opened: [] as string[] };
  const popouts = new PopoutWindows({
    open: (key) => {
      state.opened.push(key);
      return answer();
    },
    banner: (text) => state.banners.push(text),
    reopened: () => state.reopened,
    setReopened: (next) => (state.reopened = [...next]),
  });
  return { state, popouts };
}

describe("the main window's pop-outs", () => {
  it('remembers an opened pop-out once, under the layout key it was opened with', async () => {
    const { state, popouts } = record();
    await popouts.openWindow('chat', 'Chat', 'chat');
    await popouts.openWindow('pane:s2', 'Mirelle', 'slot:2');
    await popouts.openWindow('chat', 'Chat', 'chat');
    expect([...popouts.open]).toEqual(['chat', 'pane:s2']);
    expect(state.reopened).toEqual(['chat', 'slot:2']);
  });

  it.each<[string, () => Promise<boolean>, string]>([
    ['refuses', async () => false, popoutTexts.blocked],
    [
      'fails',
      async () => {
        throw new Error('The desktop host went away.');
      },
      popoutTexts.failed,
    ],
  ])('explains and changes nothing when the window %s', async (_name, answer, text) => {
    const { state, popouts } = record([], answer);
    await popouts.openWindow('frames', 'Party and enemies', 'frames');
    expect([[...popouts.open], state.reopened, state.banners]).toEqual([[], [], [text]]);
  });

  it("forgets exactly the key a character's pop-out was opened with when it says it closed", async () => {
    // The window was in slot 3 when it popped out; two windows closed since, so it is first now.
    const { state, popouts } = record(['slot:1', 'chat']);
    await popouts.openWindow('pane:s3', 'Tamsin', 'slot:3');
    popouts.closed('pane:s3');
    expect(state.reopened).toEqual(['slot:1', 'chat']);
    expect([...popouts.open]).toEqual([]);
  });

  it('forgets a fixed pop-out by its own key, and ignores a character window it never opened', () => {
    const { state, popouts } = record(['chat', 'slot:1']);
    popouts.closed('chat');
    popouts.closed('pane:s9');
    expect(state.reopened).toEqual(['slot:1']);
  });

  it.each<[string, ReopenedPopout[], boolean, ReopenedPopout[]]>([
    ['in its pop-out', ['slot:2', 'map'], true, ['map']],
    ['in the grid, its slot listed from an earlier run', ['slot:1', 'slot:2'], false, ['slot:1']],
    ['in the grid, its slot not listed', ['slot:1'], false, ['slot:1']],
  ])('stops reopening a character that closed %s', async (_name, listed, poppedOut, left) => {
    const { state, popouts } = record(listed);
    if (poppedOut) await popouts.openWindow('pane:s2', 'Mirelle', 'slot:2');
    popouts.characterClosed('s2', 2);
    expect(state.reopened).toEqual(left);
    expect(popouts.open.has('pane:s2')).toBe(false);
  });

  it('reopens the fixed pop-outs the layout lists, in their usual order, with their titles', async () => {
    const { state, popouts } = record(['room-map', 'slot:1', 'chat', 'guide']);
    await popouts.reopenFixed();
    expect(state.opened).toEqual(['chat', 'guide', 'room-map']);
    expect(state.reopened).toEqual(['room-map', 'slot:1', 'chat', 'guide']);
  });
});
