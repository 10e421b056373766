import { experienceTable } from '../game/classes';
import type { JsonObject } from '../json';

interface GuideSource {
  name: string;
  tagline: string;
  seeAlso: string;
  intro: string[];
  sections: { title: string; abilities: [name: string, level: number, description: string][] }[];
}

/** The game's class guides, one per class of the game world (the simulator plays the first four). */
const guides: GuideSource[] = [
  {
    name: 'Magic User',
    tagline: 'Offensive and utility magic; a fragile caster.',
    seeAlso: 'SPELLS CAST MANA',
    intro: [
      'Magic users shape raw force into darts, shields and strength. They strike from behind the front line and fall quickly when something reaches them.',
      "Mana returns slowly while you rest; the town's peace doubles it.",
    ],
    sections: [
      {
        title: 'First spells',
        abilities: [
          ['magic missile', 1, 'A dart of force that never misses its target.'],
          ['strength', 3, "Lends a friend a giant's grip for a few minutes."],
        ],
      },
      { title: 'Later study', abilities: [['stone skin', 18, 'Turns the skin to granite for a while.']] },
    ],
  },
  {
    name: 'Cleric',
    tagline: 'Healing, protection and holy magic.',
    seeAlso: 'SPELLS PRAY GROUPS',
    intro: [
      'Clerics keep their group standing: they close wounds, ward allies and bless their aim.',
      'A cleric in a group shares in every kill the group makes together.',
    ],
    sections: [
      {
        title: 'Prayers of the novice',
        abilities: [
          ['armor', 1, 'A shimmering ward that turns aside blows.'],
          ['cure light', 1, 'Closes small wounds at once.'],
          ['bless', 5, "Steadies an ally's hand for a few minutes."],
        ],
      },
      {
        title: 'Prayers of the faithful',
        abilities: [['sanctuary', 15, 'Halves the damage the target takes.']],
      },
    ],
  },
  {
    name: 'Thief',
    tagline: 'Stealth, backstab, bleeds and control.',
    seeAlso: 'BACKSTAB KICK',
    intro: [
      'Thieves open fights on their own terms: a stab in the back before the victim knows they are there.',
      'Keep a weapon wielded; a thief without a blade is only a pickpocket.',
    ],
    sections: [
      {
        title: 'Tricks of the trade',
        abilities: [
          ['backstab', 1, 'A treacherous opening stab for triple damage.'],
          ['kick', 4, 'A hard kick at the one you fight.'],
        ],
      },
      { title: 'Poisons', abilities: [['envenom', 16, 'Coats a blade in poison.']] },
    ],
  },
  {
    name: 'Warrior',
    tagline: 'Weapon combat, offensive and defensive stances.',
    seeAlso: 'KICK COMBAT',
    intro: [
      'Warriors stand in front, take the blows and give them back harder.',
      'More health than any other class, and no need of mana.',
    ],
    sections: [
      { title: 'Fighting skills', abilities: [['kick', 1, 'A hard kick at the one you fight.']] },
      { title: 'Stances', abilities: [['battle shout', 12, 'Rallies the group with a roar.']] },
    ],
  },
  {
    name: 'Paladin',
    tagline: 'A good-aligned warrior with healing and protection.',
    seeAlso: 'GUARDIAN',
    intro: ['Paladins fight for the light, mending allies between blows.'],
    sections: [
      {
        title: 'Oaths',
        abilities: [
          ['armor', 4, 'A holy ward against blows.'],
          ['bless', 8, "Steadies an ally's hand."],
        ],
      },
    ],
  },
  {
    name: 'Antipaladin',
    tagline: 'An evil-aligned warrior with offensive magic.',
    seeAlso: 'INFERNAL PACT',
    intro: ['Antipaladins trade their souls for power and strike with dark magic.'],
    sections: [{ title: 'Dark gifts', abilities: [['armor', 5, 'An unholy ward against blows.']] }],
  },
  {
    name: 'Ninja',
    tagline: 'Katana techniques powered by Shadow Points.',
    seeAlso: 'SHADOW POINTS',
    intro: ['Ninjas spend Shadow Points on swift katana techniques.'],
    sections: [
      { title: 'Techniques', abilities: [['phantom clone', 10, 'A shadow double that draws blows.']] },
    ],
  },
  {
    name: 'Monk',
    tagline: 'Martial arts and ki in three disciplines: Mountain tanks, Flow heals, Tempest deals damage.',
    seeAlso: 'DISCIPLINES KI',
    intro: ['Monks fight bare-handed and channel ki through one of three disciplines.'],
    sections: [
      {
        title: 'Disciplines',
        abilities: [
          ['stone body', 5, 'Mountain: turns the body to stone.'],
          ['stillwater veil', 18, 'Flow: a calming veil over an ally.'],
        ],
      },
    ],
  },
  {
    name: 'Druid',
    tagline:
      'A remort shapeshifter: a Bear that tanks, a Cat that fights up close, a Storm caster, and a spirit companion.',
    seeAlso: 'SHAPES SPIRITBOND',
    intro: ['Druids change their shape to suit the fight and call a spirit companion to their side.'],
    sections: [{ title: 'Shapes', abilities: [['true sight', 3, 'Sees what is hidden.']] }],
  },
  {
    name: 'Bard',
    tagline: 'A remort class that plays songs on an instrument to aid the group.',
    seeAlso: 'SONGS PLAY',
    intro: ['Bards play songs that lift the whole group while they keep playing.'],
    sections: [
      {
        title: 'Songs',
        abilities: [
          ['blur', 1, "Blurs the group's outlines."],
          ['inspire', 4, 'Inspires the group to fight harder.'],
        ],
      },
    ],
  },
];

export function classGuides(): JsonObject {
  return {
    classes: guides.map((guide) => ({
      name: guide.name,
      tagline: guide.tagline,
      seeAlso: guide.seeAlso,
      intro: guide.intro,
      sections: guide.sections.map((section) => ({
        title: section.title,
        abilities: section.abilities.map(([name, level, description]) => ({ name, level, description })),
      })),
      xp: [...experienceTable],
    })),
  };
}
