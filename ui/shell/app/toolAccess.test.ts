// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { BuilderSession } from '../../session/builder/builderSession';
import { idleSessionData, type EngineFeatures, type SessionData } from '../../session/sessionData';
import { deploymentOffered, migrationEntries, someBuilder, someImplementor } from './toolAccess';

interface Character {
  readonly state?: SessionData['state'];
  readonly level?: number;
  readonly builder?: boolean;
  readonly telnet?: boolean;
  readonly features?: EngineFeatures;
}

function session(character: Character): BuilderSession {
  const status =
    character.level === undefined ? null : { level: character.level, builder: character.builder };
  return {
    id: 's1',
    target: character.telnet ? 'telnet' : 'direct',
    directApi: !character.telnet,
    data: {
      ...idleSessionData,
      state: character.state ?? 'connected',
      status,
      ...(character.features && { engineFeatures: character.features }),
    },
    onGmcp: () => () => undefined,
    onData: () => () => undefined,
    gmcp: () => undefined,
    request: () => Promise.resolve(null),
  };
}

describe('who gets which tools', () => {
  it.each([
    // windows, builder, implementor, deployment
    ['no windows', [], false, false, false],
    ['a mortal', [{ level: 6 }], false, false, false],
    ['a builder of level 34', [{ level: 34, builder: true }], true, false, false],
    ['an implementor on the engine interface', [{ level: 40, builder: true }], true, true, true],
    ['an implementor over telnet', [{ level: 40, builder: true, telnet: true }], true, false, false],
    ['an implementor whose connection closed', [{ level: 40, state: 'closed' }], false, false, true],
    ['a level 39 immortal', [{ level: 39 }], false, false, false],
    ['a level 41 character', [{ level: 41 }], false, false, false],
    ['a mortal beside an implementor', [{ level: 6 }, { level: 40 }], false, true, true],
    [
      'a builder flag that is not true',
      [{ level: 34, builder: 'yes' as unknown as boolean }],
      false,
      false,
      false,
    ],
  ] as const)('%s', (_, characters, builder, implementor, deployment) => {
    const sessions = characters.map((character: Character) => session(character));
    expect([someBuilder(sessions), someImplementor(sessions), deploymentOffered(sessions)]).toEqual([
      builder,
      implementor,
      deployment,
    ]);
  });
});

describe('engine migration entries', () => {
  it('lists two features not yet ported and one partly ported over two windows', () => {
    const sessions = [
      session({ features: { map: { status: 'not-ported' }, chat: { status: 'implemented' } } }),
      session({
        features: {
          forge: { status: 'not-ported', detail: 'No Forge yet.' },
          inspection: { status: 'partial' },
        },
      }),
    ];
    expect(migrationEntries(sessions).map((entry) => entry.text)).toEqual([
      'map: not yet ported',
      'forge: not yet ported — No Forge yet.',
      'inspection: partially ported',
    ]);
  });

  it('keeps one entry per feature, the later window winning', () => {
    const sessions = [
      session({ features: { map: { status: 'not-ported', detail: 'Old engine.' } } }),
      session({ features: { map: { status: 'partial', detail: 'Newer engine.' } } }),
    ];
    expect(migrationEntries(sessions)).toEqual([
      { name: 'map', text: 'map: partially ported — Newer engine.' },
    ]);
  });

  it('is empty when every engine reports everything implemented, or nothing', () => {
    expect(
      migrationEntries([session({ features: { map: { status: 'implemented' } } }), session({})]),
    ).toEqual([]);
  });
});
