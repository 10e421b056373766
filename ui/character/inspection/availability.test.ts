// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { idleSessionData, type SessionData } from '../../session/sessionData';
import { inspectionAnchor, inspectionAvailable } from './availability';

const ready: SessionData = {
  ...idleSessionData,
  state: 'connected',
  status: { name: 'Mirelle' },
  engineFeatures: { inspection: { status: 'implemented' } },
};

describe('inspection availability', () => {
  it.each<[string, boolean, Partial<SessionData>, boolean]>([
    ['a logged-in engine session whose engine has inspection', true, {}, true],
    ['a telnet session', false, {}, false],
    ['an engine session still connecting', true, { state: 'connecting' }, false],
    ['an engine session before login', true, { status: null }, false],
    [
      'an engine with inspection only partly ported',
      true,
      { engineFeatures: { inspection: { status: 'partial' } } },
      false,
    ],
    ['an engine that reports no features', true, { engineFeatures: undefined }, false],
  ])('%s: %s', (_, directApi, patch, available) => {
    expect(inspectionAvailable({ directApi, data: { ...ready, ...patch } })).toBe(available);
  });

  it('makes anchors only where inspection is available', () => {
    const ref = { source: 'room', ids: ['a', 'b'] } as const;
    expect(inspectionAnchor(ref, true)).toEqual({
      'data-inspection': '{"source":"room","ids":["a","b"]}',
      tabIndex: 0,
      'aria-haspopup': 'dialog',
      className: 'inspection-anchor',
    });
    expect(inspectionAnchor(ref, false)).toEqual({});
  });
});
