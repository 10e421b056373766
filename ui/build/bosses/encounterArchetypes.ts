/**
 * The encounter library: twelve starting points for a boss fight, from a first duel for three characters
 * to raids for twelve. Each builds its layout from the mob's own stats.
 */
import type { ProcedureEntry } from '../loot/procedures';
import { archetypeParts, plain, type ArchetypeStats } from './archetypeEntries';

export const archetypePartySizes = ['2–3', '4–6', '6–9', '10–12'] as const;
export type ArchetypePartySize = (typeof archetypePartySizes)[number];

export const archetypeDifficultyNames = [
  'Introductory',
  'Moderate',
  'Challenging',
  'Demanding',
  'Severe',
] as const;

export interface EncounterArchetype {
  readonly id: string;
  readonly name: string;
  readonly party: ArchetypePartySize;
  /** The number of characters the fight is tuned for. */
  readonly ideal: number;
  /** 1 to 5. */
  readonly difficulty: number;
  readonly summary: string;
  readonly roles: string;
  readonly plan: string;
  readonly counter: string;
  readonly mechanics: readonly string[];
  readonly build: (stats: ArchetypeStats) => ProcedureEntry[];
}

export const encounterArchetypes: readonly EncounterArchetype[] = [
  {
    id: 'duelist',
    name: 'Iron Duelist',
    party: '2–3',
    ideal: 3,
    difficulty: 1,
    summary: 'A first encounter built around a steady tank and occasional weapon disruption.',
    roles: '1 tank, 1 healer, the remaining character on damage.',
    plan: 'One phase from start to finish: the duelist throws its tank now and then and knocks weapons away.',
    counter:
      'Keep a second weapon ready, pick the tank back up quickly after a throw and heal through the gaps.',
    mechanics: ['Tank throw', 'Disarm'],
    build: (s) => {
      const p = archetypeParts(s);
      return [p.throw(18, 0.8), plain('mob_disarm', 8, [2, 0, 0, 0, 0])];
    },
  },
  {
    id: 'rune-keeper',
    name: 'Rune Keeper',
    party: '2–3',
    ideal: 3,
    difficulty: 2,
    summary: 'A small barrier-and-heal encounter with light room damage.',
    roles: '1 tank, 1 healer, 1 damage dealer with magical damage.',
    plan: 'Light area attacks throughout; at 60% HP a physical shield rises, and the keeper heals itself now and then.',
    counter:
      'Break the physical shield with spells, interrupt or outpace its heals and top up the group after area attacks.',
    mechanics: ['Physical shield at 60%', 'Light area attack', 'Pzar heal'],
    build: (s) => {
      const p = archetypeParts(s);
      return [p.shield(0.1, 60, 1), p.area(15, 0.35), p.heal(8, 0.04, 55, 15)];
    },
  },
  {
    id: 'cornered-beast',
    name: 'Cornered Beast',
    party: '2–3',
    ideal: 3,
    difficulty: 2,
    summary: 'A manageable opening followed by a short, dangerous finish.',
    roles: '1 tank, 1 healer, 1 damage dealer.',
    plan: 'Tank throws from the start; below 35% HP the beast changes phase, adds area attacks and enrages to 120%.',
    counter:
      'Save cooldowns and healing for the last 35%, recover the tank fast after throws and burn the finish.',
    mechanics: ['Tank throw', 'Area below 35%', '120% enrage'],
    build: (s) => {
      const p = archetypeParts(s);
      return [p.phase(35, 1), p.throw(18, 0.8), p.area(22, 0.6, 35), p.enrage(120, 35)];
    },
  },
  {
    id: 'war-brute',
    name: 'War Brute',
    party: '4–6',
    ideal: 5,
    difficulty: 2,
    summary: 'The classic throw, area attack and self-heal package.',
    roles: '1 tank, 1–2 healers, remaining characters on damage and support.',
    plan: 'One phase: throws at the tank, area attacks on the whole room and a self-heal now and then.',
    counter:
      'Have a second tank ready after throws, heal the room after area attacks and keep damage high through its heals.',
    mechanics: ['Tank throw', 'Area attack', 'Pzar heal'],
    build: (s) => {
      const p = archetypeParts(s);
      return [p.throw(30, 1.2), p.area(30, 0.7), p.heal(10, 0.05)];
    },
  },
  {
    id: 'runic-sentinel',
    name: 'Runic Sentinel',
    party: '4–6',
    ideal: 5,
    difficulty: 3,
    summary: 'A shield-break fight that rewards a mix of physical and magical damage.',
    roles: '1 tank, 1–2 healers, damage dealers with both physical and magical damage.',
    plan: 'At 70% HP the sentinel changes phase and raises a magic shield; it disarms, strikes the room and heals itself throughout.',
    counter:
      'Switch to physical damage to break the magic shield, keep spare weapons for disarms and heal the room.',
    mechanics: ['Magic shield at 70%', 'Area attack', 'Disarm', 'Pzar heal'],
    build: (s) => {
      const p = archetypeParts(s);
      return [
        p.phase(70, 10),
        p.shield(0.2, 70, 6),
        plain('mob_disarm', 10, [2, 0, 0, 0, 0]),
        p.area(30, 0.7),
        p.heal(8, 0.04, 60, 20),
      ];
    },
  },
  {
    id: 'relentless-hunter',
    name: 'Relentless Hunter',
    party: '4–6',
    ideal: 6,
    difficulty: 3,
    summary: 'An introduction to target recovery and tank rotation.',
    roles: '2 tanks, 1–2 healers, remaining characters on damage.',
    plan: 'The hunter throws its tank, strikes the room and switches targets; below 45% HP it changes phase and its damage ramps 3%.',
    counter:
      'Rotate tanks to recover its attention after switches and throws, and push damage before the ramp builds up.',
    mechanics: ['Tank throw', 'Area attack', 'Random target switch', '3% damage ramp below 45%'],
    build: (s) => {
      const p = archetypeParts(s);
      return [
        p.phase(45, 7),
        p.throw(25, 1.2),
        p.area(20, 0.8),
        plain('switch_target', 12, [0, 0, 0, 0, 0]),
        p.ramp(3, 45),
      ];
    },
  },
  {
    id: 'siege-titan',
    name: 'Siege Titan',
    party: '6–9',
    ideal: 8,
    difficulty: 4,
    summary: 'A coordinated group fight combining the full core boss toolkit.',
    roles: '2 tanks, 2 healers, remaining characters on damage and support.',
    plan: 'At 60% HP a magic shield rises and the damage ramp starts; at 30% HP a final phase suppresses healing by 20%.',
    counter:
      'Rotate tanks after throws, break the magic shield with physical damage and save healing power for the last 30%.',
    mechanics: [
      'Tank throw',
      'Area attack',
      'Pzar heal',
      '3% damage ramp',
      'Magic shield at 60%',
      '20% healing suppression',
    ],
    build: (s) => {
      const p = archetypeParts(s);
      return [
        p.phase(60, 10),
        p.phase(30, 13),
        p.shield(0.25, 60, 6),
        p.throw(40, 1.6),
        p.area(40, 1.1),
        p.heal(12, 0.06, 70, 20),
        p.ramp(3, 60),
        p.suppress(20, 30),
      ];
    },
  },
  {
    id: 'plague-oracle',
    name: 'Plague Oracle',
    party: '6–9',
    ideal: 7,
    difficulty: 3,
    summary: 'A support-focused fight with buff loss and late healing pressure.',
    roles: '1 tank, 2 healers, support characters to restore buffs, remaining characters on damage.',
    plan: 'Poison strikes the room throughout; at 55% HP the oracle changes phase, casts entropy and suppresses healing by 20%.',
    counter:
      'Resist poison, recast lost buffs quickly after entropy and bring extra healing for the last 55%.',
    mechanics: [
      'Tank throw',
      'Poison-themed area',
      'Pzar heal',
      'Entropy below 55%',
      '20% healing suppression',
    ],
    build: (s) => {
      const p = archetypeParts(s);
      return [
        p.phase(55, 9),
        p.throw(25, 1.25),
        p.area(35, 1, 0, 0, 8),
        p.heal(12, 0.05, 70, 20),
        plain('mob_entropy', 15, [1, 55, 0, 0, 0]),
        p.suppress(20, 55),
      ];
    },
  },
  {
    id: 'twin-aegis',
    name: 'Twin Aegis',
    party: '6–9',
    ideal: 8,
    difficulty: 4,
    summary: 'Two different shield breaks lead into a final damage surge.',
    roles: '2 tanks, 2 healers, damage dealers with both physical and magical damage.',
    plan: 'At 75% HP a magic shield rises, at 35% HP a physical one; below 20% HP the aegis enrages to 135%.',
    counter:
      'Break the magic shield with weapons and the physical shield with spells, then burst through the enrage.',
    mechanics: [
      'Magic shield at 75%',
      'Physical shield at 35%',
      'Tank throw',
      'Area attack',
      'Pzar heal',
      '135% enrage',
    ],
    build: (s) => {
      const p = archetypeParts(s);
      return [
        p.phase(75, 10),
        p.phase(35, 10),
        p.shield(0.2, 75, 6),
        p.shield(0.2, 35, 1),
        p.throw(30, 1.3),
        p.area(30, 0.9),
        p.heal(10, 0.05, 70, 15),
        p.enrage(135, 20),
      ];
    },
  },
  {
    id: 'dread-colossus',
    name: 'Dread Colossus',
    party: '10–12',
    ideal: 11,
    difficulty: 5,
    summary: 'A sustained tank-rotation and healing challenge for a large group.',
    roles: '3 tanks, 3 healers, remaining characters on damage and support.',
    plan: 'At 70% HP a magic shield rises and the 4% damage ramp starts at 60%; at 40% HP a final phase suppresses healing by 25%.',
    counter:
      'Rotate tanks through heavy throws, heal the room after frequent area attacks and break the shield with physical damage.',
    mechanics: [
      'Heavy tank throw',
      'Frequent area attack',
      'Pzar heal',
      '4% damage ramp',
      'Magic shield at 70%',
      '25% healing suppression',
    ],
    build: (s) => {
      const p = archetypeParts(s);
      return [
        p.phase(70, 10),
        p.phase(40, 13),
        p.shield(0.3, 70, 6),
        p.throw(45, 1.8),
        p.area(45, 1.4),
        p.heal(15, 0.06, 70, 20),
        p.ramp(4, 60),
        p.suppress(25, 40),
      ];
    },
  },
  {
    id: 'storm-sovereign',
    name: 'Storm Sovereign',
    party: '10–12',
    ideal: 12,
    difficulty: 5,
    summary: 'Escalating electrical storms with a barrier and unpredictable throws.',
    roles: '2–3 tanks, 3 healers, bards to restore group songs, remaining characters on damage.',
    plan: 'At 60% HP an earth shield rises; above 45% HP lighter storms strike, below 45% HP heavier ones and songs are disrupted; below 20% HP it enrages to 125%.',
    counter:
      'Resist electricity, spread out tanks for throws at random attackers, recast Group Inspire after disruptions and burst the enrage.',
    mechanics: [
      'Random-attacker throw',
      'Two area phases',
      'Pzar heal',
      'Earth shield at 60%',
      'Group Inspire disruption',
      '125% enrage',
    ],
    build: (s) => {
      const p = archetypeParts(s);
      return [
        p.phase(60, 10),
        p.phase(45, 4),
        p.shield(0.25, 60, 10),
        p.throw(35, 1.3, 13),
        p.area(30, 1, 0, 45, 4),
        p.area(50, 1.5, 45, 0, 4),
        p.heal(12, 0.06, 70, 20),
        plain('disrupt_song', 15, [8, 45, 0, 0, 0]),
        p.enrage(125, 20),
      ];
    },
  },
  {
    id: 'eclipse-warden',
    name: 'Eclipse Warden',
    party: '10–12',
    ideal: 10,
    difficulty: 4,
    summary: 'A large-group encounter built around damage types and buff recovery.',
    roles:
      '2 tanks, 3 healers, support characters to restore buffs, damage dealers with several damage types.',
    plan: 'At 70% HP a divine shield rises, at 35% HP a physical one; entropy strips buffs and below 40% HP healing is suppressed by 20%.',
    counter:
      'Bring damage that is neither divine nor physical for the shields, recast buffs after entropy and resist magic.',
    mechanics: [
      'Divine shield at 70%',
      'Physical shield at 35%',
      'Tank throw',
      'Area attack',
      'Pzar heal',
      'Entropy',
      '20% healing suppression',
    ],
    build: (s) => {
      const p = archetypeParts(s);
      return [
        p.phase(70, 10),
        p.phase(35, 10),
        p.shield(0.2, 70, 7),
        p.shield(0.2, 35, 1),
        p.throw(40, 1.6),
        p.area(35, 1.2, 0, 0, 6),
        p.heal(12, 0.06, 70, 20),
        plain('mob_entropy', 12, [1, 50, 0, 0, 0]),
        p.suppress(20, 40),
      ];
    },
  },
];
