// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { GameRecord } from '../session/sessionData';
import type { AutopilotData } from './autopilotConditions';
import { attackedAlly, autopilotTargets } from './autopilotTargets';

const member = (name: string, hp: number, fields: GameRecord = {}): GameRecord => ({
  name,
  here: true,
  npc: false,
  hp,
  maxhp: 100,
  ...fields,
});

/** Aldric (at `hp` of 100) in a group with the members given, Mirelle the tank, fighting the mobs given. */
function group(hp: number, members: GameRecord[], mobs: GameRecord[] = []): AutopilotData {
  return {
    vitals: { hp, maxhp: 100, mana: 50, maxmana: 100 },
    status: { name: 'Aldric', class: 'Monk', level: 30 },
    affects: [],
    group: { leader: 'Aldric', tank: 'Mirelle', members: [member('Aldric', 100), ...members] },
    mobs: [{ name: 'a troll', is_target: true, npc: true, vs_group: true, hp_pct: 80 }, ...mobs],
  };
}

const troll = (fighting: string, fields: GameRecord = {}): GameRecord => ({
  name: 'a troll',
  npc: true,
  vs_group: true,
  fighting,
  ...fields,
});

describe('autopilot target words', () => {
  const hurt = group(95, [member('Mirelle', 90), member('Sefa', 20), member('Tamsin', 60)]);

  it.each([
    ['kick', 'kick'],
    ['lifesreturn $weakest', 'lifesreturn Sefa'],
    ['mendingpalm $TANK', 'mendingpalm Mirelle'],
    ['say $weakest $tank $weakestly', 'say Sefa Mirelle $weakestly'],
  ])('%j becomes %j', (command, expected) => {
    expect(autopilotTargets(command, hurt, [])).toBe(expected);
  });

  it('names the character for $weakest and $tank when it is alone', () => {
    const alone: AutopilotData = { ...hurt, group: null };
    expect(autopilotTargets('heal $weakest;guard $tank', alone, [])).toBe('heal Aldric;guard Aldric');
  });

  it('names the attacked ally, the most hurt first, and gives nothing when nobody is fought', () => {
    const fought = group(
      50,
      [member('Mirelle', 90), member('Sefa', 40), member('Tamsin', 40), member('Vorhal', 10)],
      [
        troll('mirelle'),
        troll('Tamsin'),
        troll('Sefa'),
        troll('Vorhal', { friendly_pet: true }),
        troll('Aldric'),
      ],
    );
    expect(attackedAlly(fought)).toBe('Sefa');
    expect(autopilotTargets('rescue $attacked', fought, [])).toBe('rescue Sefa');
    const calm = group(50, [member('Mirelle', 90)], [troll('Aldric'), troll('Mirelle', { grouped: true })]);
    expect(attackedAlly(calm)).toBeUndefined();
    expect(autopilotTargets('rescue $attacked', calm, [])).toBe('');
  });

  it.each([
    [
      'the ally below a health mark, and the other weakest',
      [{ kind: 'ally-below', value: 50 }],
      'cast heal $matched;cast mend $weakestOther',
      'cast heal Sefa;cast mend Tamsin',
    ],
    [
      'the character from a health condition',
      [{ kind: 'health-below', value: 96 }],
      'heal $matched',
      'heal Aldric',
    ],
    ['nobody when the health condition fails', [{ kind: 'health-below', value: 50 }], 'heal $matched', ''],
    ['the tank from a tank condition', [{ kind: 'tank-below', value: 95 }], 'heal $matched', 'heal Mirelle'],
    [
      'the first condition of those kinds only',
      [
        { kind: 'mana-above', value: 10 },
        { kind: 'tank-above', value: 95 },
        { kind: 'ally-below', value: 50 },
      ],
      'heal $matched',
      '',
    ],
  ])('$matched names %s', (_case, conditions, command, expected) => {
    expect(autopilotTargets(command, hurt, conditions)).toBe(expected);
  });

  it('drops the pieces for a missing other weakest, and everything when only pauses remain', () => {
    const oneHurt = group(100, [member('Mirelle', 100), member('Sefa', 20)]);
    const below = [{ kind: 'ally-below', value: 50 }];
    expect(autopilotTargets('heal $matched\n#wait 500;mend $weakestOther', oneHurt, below)).toBe(
      'heal Sefa;#wait 500',
    );
    expect(autopilotTargets('#wait 500;mend $weakestother', oneHurt, below)).toBe('');
  });
});
