// @vitest-environment node
import { describe, expect, it } from 'vitest';
import endpoints from '../../app-context/endpoints.json';
import { sameTarget, sessionsOnSameTarget, targetLabel } from './gameTargets';

const live = endpoints.liveGameHost;
const dev = endpoints.developmentGameHost;

describe('the label of a game address', () => {
  it.each([
    [undefined, 'Local'],
    [null, 'Local'],
    ['', 'Local'],
    [`wss://${live}/api/v1/session`, 'Live Game'],
    [`wss://${live.toUpperCase()}:443/api/v1/session`, 'Live Game'],
    [`wss://${dev}/api/v1/session`, 'Dev/Test'],
    ['ws://127.0.0.1:4401/api/v1/session', 'Local'],
    ['ws://localhost:4401/api/v1/session', 'Local'],
    [`wss://${live}.example.com/api/v1/session`, 'Game'],
    [`wss://${endpoints.mainWebSite}/api/v1/session`, 'Game'],
    ['ws://[::1]:4401/api/v1/session', 'Game'],
    ['not an address', 'Game'],
  ])('%j is %j', (address, label) => {
    expect(targetLabel(address)).toBe(label);
  });
});

describe('sessions on the same game', () => {
  const live1 = { id: 's1', gameApiUrl: `wss://${live}/api/v1/session` };
  const development = { id: 's2', gameApiUrl: `wss://${dev}/api/v1/session` };
  const telnet = { id: 's3', gameApiUrl: undefined };
  const live2 = { id: 's4', gameApiUrl: `wss://${live}/api/v1/session` };
  const telnetMirror = { id: 's5', gameApiUrl: null };
  const sessions = [live1, development, telnet, live2, telnetMirror];

  it.each([
    [live1, ['s1', 's4']],
    [development, ['s2']],
    [telnet, ['s3', 's5']],
    [null, []],
    [undefined, []],
  ])('for the reference %j are the right ones, in list order', (reference, ids) => {
    expect(sessionsOnSameTarget(sessions, reference).map((session) => session.id)).toEqual(ids);
  });

  it('are told apart by their engine address only', () => {
    expect(sameTarget(live1, live2)).toBe(true);
    expect(sameTarget(live1, development)).toBe(false);
    expect(sameTarget(telnet, telnetMirror)).toBe(true);
    expect(sameTarget(telnet, live1)).toBe(false);
  });
});
