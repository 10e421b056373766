import { abilities, classNames, experienceTable, type Ability, type ClassName } from '../game/classes';
import type { JsonObject } from '../json';

/** What the game writes about each class itself; the abilities and experience come from its tables. */
interface ClassProse {
  tagline: string;
  seeAlso: string;
  intro: string[];
}

const prose: Record<ClassName, ClassProse> = {
  'Magic User': {
    tagline: 'Offensive and utility magic; a fragile caster.',
    seeAlso: 'SPELLS CAST MANA ATTUNE',
    intro: [
      'Magic users shape raw force into darts, storms and strength. They strike from behind the front line and fall quickly when something reaches them.',
      "Mana returns slowly while you rest; the town's peace doubles it.",
    ],
  },
  Cleric: {
    tagline: 'Healing, protection and holy magic.',
    seeAlso: 'SPELLS PRAY GROUPS',
    intro: [
      'Clerics keep their group standing: they close wounds, ward allies and bless their aim.',
      'A cleric in a group shares in every kill the group makes together.',
    ],
  },
  Thief: {
    tagline: 'Stealth, backstab, bleeds and control.',
    seeAlso: 'BACKSTAB ENVENOM',
    intro: [
      'Thieves open fights on their own terms: a stab in the back before the victim knows they are there.',
      'Keep a weapon wielded; a thief without a blade is only a pickpocket.',
    ],
  },
  Warrior: {
    tagline: 'Weapon combat, offensive and defensive stances.',
    seeAlso: 'KICK RESCUE',
    intro: [
      'Warriors stand in front, take the blows and give them back harder.',
      'More health than any other class, and no need of mana.',
    ],
  },
  Paladin: {
    tagline: 'A good-aligned warrior with healing and protection.',
    seeAlso: 'GUARDIAN ALIGNMENT',
    intro: ['Paladins fight for the light; their angel stands guard until they fall.'],
  },
  AntiPaladin: {
    tagline: 'An evil-aligned warrior with offensive magic.',
    seeAlso: 'INFERNAL PACT ALIGNMENT',
    intro: ['Antipaladins trade their souls for power; their demon fights at their side until they fall.'],
  },
  Ninja: {
    tagline: 'Katana techniques powered by Shadow Points.',
    seeAlso: 'SHADOW POINTS',
    intro: ['Ninjas spend Shadow Points, their mana, on swift techniques.'],
  },
  Monk: {
    tagline: 'Martial arts and ki in three disciplines: Mountain tanks, Flow heals, Tempest deals damage.',
    seeAlso: 'DISCIPLINES KI',
    intro: ['Monks fight bare-handed and build ki with every blow; a discipline decides what the ki does.'],
  },
  Druid: {
    tagline:
      'A remort shapeshifter: a Bear that tanks, a Cat that fights up close, a Storm caster, and a spirit companion.',
    seeAlso: 'SPIRITBOND REKINDLE',
    intro: ['Druids call a spirit companion to their side and rekindle it in a fight.'],
  },
  Bard: {
    tagline: 'A remort class that plays songs on an instrument to aid the group.',
    seeAlso: 'SONGS PLAY',
    intro: ['Bards play songs that lift the whole group for as long as they keep playing.'],
  },
};

const sectionTitles: Record<Ability['kind'], string> = { skill: 'Skills', spell: 'Spells' };

/** The class's abilities of one kind, by the level the class learns them, then by name. */
function abilitiesOf(className: ClassName, kind: Ability['kind']): JsonObject[] {
  return abilities
    .flatMap((ability) => {
      const level = ability.classes[className];
      return ability.kind === kind && level !== undefined ? [{ ability, level }] : [];
    })
    .sort((a, b) => a.level - b.level || a.ability.name.localeCompare(b.ability.name))
    .map(({ ability, level }) => ({ name: ability.name, level, description: ability.description }));
}

/** The game's class guides: one per class it plays, with what each class learns at which level. */
export function classGuides(): JsonObject {
  return {
    classes: classNames.map((className) => ({
      name: className,
      ...prose[className],
      sections: (['skill', 'spell'] as const).flatMap((kind) => {
        const learnt = abilitiesOf(className, kind);
        return learnt.length === 0 ? [] : [{ title: sectionTitles[kind], abilities: learnt }];
      }),
      xp: [...experienceTable],
    })),
  };
}
