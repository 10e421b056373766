// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import { idleSessionData, type SessionData } from '../../session/sessionData';
import {
  canEditWorldMap,
  worldMapRequest,
  worldMapTexts,
  type WorldMapEditorSession,
} from './worldMapRequest';

const data = (state: SessionData['state'], level: unknown): Pick<SessionData, 'state' | 'status'> => ({
  state,
  status: { ...idleSessionData.status, level },
});

const layoutEvent = (layout: Record<string, unknown>) => ({
  events: [{ package: 'Builder.WorldMap', data: layout }],
});
const good = { revision: '4', positions: [{ zone: 30, x: 0, y: 0 }], hidden: [12], artwork: [] };

describe('who may edit the shared world map', () => {
  const request = async () => layoutEvent(good);
  it.each<[string, WorldMapEditorSession | null, boolean]>([
    [
      'a connected implementor on the engine interface',
      { data: data('connected', 40), directApi: true, request },
      true,
    ],
    [
      'a pop-out whose main window relays for it',
      { data: data('connected', 41), requestWorldMap: request },
      true,
    ],
    ['an implementor over telnet', { data: data('connected', 40), directApi: false, request }, false],
    ['a mortal', { data: data('connected', 39), directApi: true, request }, false],
    ['a closed session', { data: data('closed', 40), directApi: true, request }, false],
    ['a pop-out the main window does not relay for', { data: data('connected', 40) }, false],
    ['no character', null, false],
  ])('%s: %s', (_name, session, allowed) => {
    expect(canEditWorldMap(session)).toBe(allowed);
  });

  it('refuses without asking when the character cannot edit', async () => {
    const request = vi.fn();
    await expect(worldMapRequest({ data: data('connected', 30), directApi: true, request })).rejects.toThrow(
      worldMapTexts.cannotEdit,
    );
    expect(request).not.toHaveBeenCalled();
  });
});

describe('the shared layout answer', () => {
  const ask = (reply: unknown) => {
    const request = vi.fn(async () => reply);
    return { request, session: { data: data('connected', 40), directApi: true, request } };
  };

  it('reads the layout, dropping entries that are not valid', async () => {
    const { request, session } = ask(
      layoutEvent({
        revision: '7',
        positions: [
          { zone: 30, x: 1.5, y: -2 },
          { zone: 'x', x: 0, y: 0 },
          { zone: 31, x: null, y: 0 },
        ],
        hidden: [12, 'twelve'],
        artwork: [
          { zone: 30, kind: 'town', layout: { mode: 'manual', width: 90, height: 90, dx: 4, dy: 0 } },
          { zone: 31, kind: 'moon_base' },
          { zone: 32, kind: 'cave', layout: { mode: 'sideways' } },
        ],
        reviews: [{ zone: 30, revamped: true, bosses: 1, loot: true }],
      }),
    );
    expect(await worldMapRequest(session)).toEqual({
      revision: '7',
      positions: [{ zone: 30, x: 1.5, y: -2 }],
      hidden: [12],
      artwork: [
        { zone: 30, kind: 'town', layout: { mode: 'manual', width: 90, height: 90, dx: 4, dy: 0 } },
        { zone: 32, kind: 'cave' },
      ],
      reviews: [{ zone: 30, revamped: true, bosses: false, loot: true, playtested: false }],
    });
    expect(request).toHaveBeenCalledWith('Builder.WorldMap.Get', {});
  });

  it.each([
    [
      'the game refused',
      { events: [{ package: 'Builder.Result', data: { ok: false, message: 'Not yours.' } }] },
      'Not yours.',
    ],
    ['no layout package', { events: [] }, worldMapTexts.noLayout],
    ['a layout without a text revision', layoutEvent({ ...good, revision: 4 }), worldMapTexts.noLayout],
    ['a layout without its hidden list', layoutEvent({ ...good, hidden: undefined }), worldMapTexts.noLayout],
    ['no reply at all', null, worldMapTexts.noLayout],
  ])('fails when %s', async (_name, reply, message) => {
    await expect(worldMapRequest(ask(reply).session)).rejects.toThrow(message);
  });

  it('saves through the main window from a pop-out and reads the layout that follows', async () => {
    const requestWorldMap = vi.fn(async () => ({
      events: [
        { package: 'Builder.Result', data: { ok: true, message: 'Saved.' } },
        { package: 'Builder.WorldMap', data: { ...good, revision: '5' } },
      ],
    }));
    const save = { revision: '4', positions: [{ zone: 30, x: 2, y: 3, artwork: '' }] };
    expect((await worldMapRequest({ data: data('connected', 40), requestWorldMap }, save)).revision).toBe(
      '5',
    );
    expect(requestWorldMap).toHaveBeenCalledWith('Builder.WorldMap.Set', save);
  });
});
