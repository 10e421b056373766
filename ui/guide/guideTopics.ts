/**
 * The guide's fixed topics, in the order the guide lists them. Each topic is read on its own, so its
 * paragraphs say what a player needs without the others; related topics carry the reader on.
 */

export const guideCategories = [
  'Getting started',
  'Staying alive',
  'Combat and progression',
  'Equipment',
  'Exploring',
  'Using the client',
] as const;

export type GuideCategory = (typeof guideCategories)[number];

/** The annotated screenshots a topic can show; the pictures and their markers live in `guidePictures`. */
export type GuidePictureKey = 'main' | 'settings' | 'profiles' | 'map' | 'library';

/** A command the topic can send for the guide character, behind the beginner gate. */
export type GuideAction = 'newbieguide' | 'newbiegear';

export interface GuideCommand {
  /** Shown as code; unique within its topic. */
  readonly command: string;
  /** One line on what the command does. */
  readonly description: string;
}

export interface GuideTopic {
  /** Lower-case words joined by "-"; unique. */
  readonly id: string;
  readonly category: GuideCategory;
  readonly title: string;
  /** One to nine paragraphs. */
  readonly paragraphs: readonly string[];
  readonly commands?: readonly GuideCommand[];
  /** Several lines, shown preformatted. */
  readonly example?: string;
  /** Topic ids; "class-guides" stands for the Classes section. */
  readonly related?: readonly string[];
  readonly picture?: GuidePictureKey;
  /** A zone of the world map the topic describes. */
  readonly zone?: number;
  readonly action?: GuideAction;
}

export const guideTopics: readonly GuideTopic[] = [
  // Getting started
  {
    id: 'first-steps',
    category: 'Getting started',
    title: 'Your first steps',
    paragraphs: ['Varnholt is a game you read and type. A new character starts with Vudu, the novice guide.'],
    related: ['vudu', 'starter-gear', 'combat-basics', 'newbie-areas'],
    picture: 'main',
  },
  {
    id: 'vudu',
    category: 'Getting started',
    title: 'Vudu, your novice guide',
    paragraphs: [
      'Through level 8 Vudu fetches your corpse, replaces starter gear, heals you and gives directions.',
    ],
    related: ['first-steps', 'death-and-recovery', 'starter-gear', 'renting'],
    action: 'newbieguide',
  },
  {
    id: 'starter-gear',
    category: 'Getting started',
    title: 'Starter equipment',
    paragraphs: ['Through level 8, "newbiegear" replaces only the starter pieces you are missing.'],
    related: ['vudu', 'equipment', 'death-and-recovery'],
    action: 'newbiegear',
  },
  {
    id: 'policy',
    category: 'Getting started',
    title: 'Rules, help and talking',
    paragraphs: ["The game's rules, its HELP and CHANGES, and the ways of talking to other players."],
    related: ['first-steps', 'grouping'],
  },
  // Staying alive
  {
    id: 'food-water',
    category: 'Staying alive',
    title: 'Food and water',
    paragraphs: ['Hunger and thirst slow your recovery; eat, drink and fill a canteen.'],
    related: ['resting'],
  },
  {
    id: 'resting',
    category: 'Staying alive',
    title: 'Rest and recovery',
    paragraphs: ['Sleeping recovers fastest and resting half as fast; stand before you move.'],
    related: ['food-water', 'combat-basics', 'vudu'],
  },
  {
    id: 'death-and-recovery',
    category: 'Staying alive',
    title: 'Death and getting your gear back',
    paragraphs: ['After a death, walk back to your corpse; the client marks the death room on both maps.'],
    related: ['vudu', 'client-map', 'renting'],
  },
  {
    id: 'renting',
    category: 'Staying alive',
    title: 'Logging out safely',
    paragraphs: ['Rent at an inn to keep your things; never quit while carrying gear.'],
    related: ['vudu', 'toggles', 'client-map'],
  },
  {
    id: 'recall',
    category: 'Staying alive',
    title: 'Getting back to town',
    paragraphs: ['Word of Recall, "newbieguide", or walking with the full map bring you back to town.'],
    related: ['vudu', 'client-map'],
  },
  {
    id: 'toggles',
    category: 'Staying alive',
    title: 'Game toggles',
    paragraphs: ["The game's on and off settings for combat, loot, display and privacy."],
    related: ['grouping', 'combat-basics', 'renting'],
  },
  // Combat and progression
  {
    id: 'combat-basics',
    category: 'Combat and progression',
    title: 'Before you attack',
    paragraphs: ['Consider first, fight one thing at a time, and carry potions and scrolls.'],
    related: ['grouping', 'newbie-areas', 'toggles'],
  },
  {
    id: 'classes',
    category: 'Combat and progression',
    title: 'Choosing a class',
    paragraphs: [
      'Eight classes are open at the start and two more after a remort; the Classes section has a page for each.',
    ],
    related: ['practice', 'experience'],
  },
  {
    id: 'practice',
    category: 'Combat and progression',
    title: 'Learning skills and spells',
    paragraphs: ['Your guildmaster teaches skills and spells; "practice all" spends what you can.'],
    related: ['classes', 'experience'],
  },
  {
    id: 'experience',
    category: 'Combat and progression',
    title: 'Experience and levels',
    paragraphs: ['Experience is earned from kills and shared in a group, at most a quarter level per kill.'],
    related: ['grouping', 'death-and-recovery'],
  },
  {
    id: 'grouping',
    category: 'Combat and progression',
    title: 'Grouping with others',
    paragraphs: ['Follow, group and group talk; the side panel shows your party frames.'],
    related: ['toggles', 'experience', 'side-panel'],
  },
  // Equipment
  {
    id: 'equipment',
    category: 'Equipment',
    title: 'Wearing and comparing gear',
    paragraphs: ['Wear what you find; hovering an item shows its card and compares it with what you wear.'],
    related: ['forged-gear', 'client-account', 'starter-gear'],
  },
  {
    id: 'forged-gear',
    category: 'Equipment',
    title: 'Forged gear',
    paragraphs: ['Forged items roll their own stats, in qualities from Poor to Perfect and level brackets.'],
    related: ['equipment', 'client-library'],
  },
  // Exploring
  {
    id: 'newbie-areas',
    category: 'Exploring',
    title: 'Beginner areas',
    paragraphs: ['Four beginner areas come first, then the Training Grounds.'],
    related: [
      'vudu',
      'crystal-caves',
      'froboz-factory',
      'midgaard-zoo',
      'castle-mistamere',
      'training-grounds',
    ],
    picture: 'map',
  },
  {
    id: 'movement',
    category: 'Exploring',
    title: 'Moving around',
    paragraphs: ['Move by direction, read the exits, open doors, or walk with the full map.'],
    related: ['client-map', 'newbie-areas'],
  },
  {
    id: 'midgaard',
    category: 'Exploring',
    title: 'Midgaard',
    paragraphs: ['Midgaard is the central hometown.'],
    related: ['client-map', 'newbie-areas'],
    zone: 30,
  },
  {
    id: 'arwelyo',
    category: 'Exploring',
    title: 'Arwelyo',
    paragraphs: ['Arwelyo is a hometown with its own inn, shops and guildmasters.'],
    related: ['client-map'],
    zone: 21,
  },
  {
    id: 'new-thalos',
    category: 'Exploring',
    title: 'New Thalos',
    paragraphs: ['New Thalos is a hometown with its own inn, shops and guildmasters.'],
    related: ['client-map'],
    zone: 122,
  },
  {
    id: 'crystal-caves',
    category: 'Exploring',
    title: 'Crystal Caves',
    paragraphs: ['The Crystal Caves are a beginner area.'],
    related: ['newbie-areas'],
    zone: 3,
  },
  {
    id: 'froboz-factory',
    category: 'Exploring',
    title: "Froboz's Factory",
    paragraphs: ["Froboz's Factory is a beginner area."],
    related: ['newbie-areas'],
    zone: 4,
  },
  {
    id: 'midgaard-zoo',
    category: 'Exploring',
    title: 'Midgaard Zoo',
    paragraphs: ['The Midgaard Zoo is a beginner area; consider as you go.'],
    related: ['newbie-areas'],
    zone: 90,
  },
  {
    id: 'castle-mistamere',
    category: 'Exploring',
    title: 'Castle Mistamere',
    paragraphs: ['Castle Mistamere is a beginner area with a level limit at its entrance.'],
    related: ['newbie-areas'],
    zone: 192,
  },
  {
    id: 'training-grounds',
    category: 'Exploring',
    title: 'Training Grounds',
    paragraphs: ['The Training Grounds are the next step, for about levels 8 to 15.'],
    related: ['newbie-areas', 'combat-basics'],
    zone: 217,
  },
  {
    id: 'cheers',
    category: 'Exploring',
    title: 'Cheers',
    paragraphs: ['Cheers suits about levels 12 to 30.'],
    related: ['grouping'],
    zone: 29,
  },
  {
    id: 'straight-path',
    category: 'Exploring',
    title: 'The Straight Path',
    paragraphs: ['The Straight Path is a later area for groups.'],
    related: ['grouping'],
    zone: 15,
  },
  {
    id: 'underworld',
    category: 'Exploring',
    title: 'The Underworld',
    paragraphs: ['The Underworld is a dangerous later area.'],
    related: ['grouping'],
    zone: 161,
  },
  {
    id: 'tovas-ascendant',
    category: 'Exploring',
    title: "Tovas' Ascendant",
    paragraphs: ["Tovas' Ascendant has four floors; floors 1 and 2 drop Upper forged gear, 3 and 4 High."],
    related: ['forged-gear', 'grouping'],
    zone: 242,
  },
  // Using the client
  {
    id: 'top-bar',
    category: 'Using the client',
    title: 'Connecting and the top bar',
    paragraphs: ['Add up to four characters, keep their passwords, and open windows from the top bar.'],
    related: ['windows', 'typing', 'settings'],
    picture: 'main',
  },
  {
    id: 'windows',
    category: 'Using the client',
    title: 'Character windows and layout',
    paragraphs: [
      'One window is the master and the others follow; choose the master and arrange the windows.',
    ],
    related: ['typing', 'side-panel', 'chat', 'settings'],
    picture: 'main',
  },
  {
    id: 'typing',
    category: 'Using the client',
    title: 'Typing commands',
    paragraphs: ['Command history, stacking with ";", "#wait" and input of several lines.'],
    related: ['windows', 'aliases', 'settings'],
  },
  {
    id: 'side-panel',
    category: 'Using the client',
    title: 'The side panel',
    paragraphs: ['The side panel has four parts: Map, Party, In the room and Meters.'],
    related: ['client-map', 'grouping', 'settings'],
    picture: 'main',
  },
  {
    id: 'client-map',
    category: 'Using the client',
    title: 'The map',
    paragraphs: ['The small map, the room map and the full map; walking there and the key locations.'],
    related: ['death-and-recovery', 'client-library', 'movement', 'side-panel'],
    picture: 'map',
  },
  {
    id: 'client-library',
    category: 'Using the client',
    title: 'The library',
    paragraphs: ['The items and creatures the game shares, and where each comes from.'],
    related: ['client-map', 'equipment', 'forged-gear'],
    picture: 'library',
  },
  {
    id: 'client-account',
    category: 'Using the client',
    title: 'The account window',
    paragraphs: ['Your bank, inventory and vault, account aliases and prompt.'],
    related: ['equipment', 'starter-gear'],
  },
  {
    id: 'chat',
    category: 'Using the client',
    title: 'Chat',
    paragraphs: ['The chat panel with its tabs All, Tells, Group, Public, Room and Wiz.'],
    related: ['windows', 'policy'],
  },
  {
    id: 'settings',
    category: 'Using the client',
    title: 'Settings',
    paragraphs: ['What each section of Settings holds.'],
    related: ['backup', 'side-panel', 'typing'],
    picture: 'settings',
  },
  {
    id: 'backup',
    category: 'Using the client',
    title: 'Backing up your setup',
    paragraphs: ['The settings-backup file, copying, restoring and account sync.'],
    related: ['settings', 'client-profiles'],
    picture: 'settings',
  },
  {
    id: 'community',
    category: 'Using the client',
    title: 'Achievements and Leaderboards',
    paragraphs: ["The account window's achievements and leaderboards."],
    related: ['client-profiles'],
  },
  {
    id: 'client-profiles',
    category: 'Using the client',
    title: 'Profiles',
    paragraphs: ['The Everyone profile, one profile per character, and the starter profiles.'],
    related: ['triggers', 'aliases', 'requests', 'autopilot', 'backup'],
    picture: 'profiles',
  },
  {
    id: 'requests',
    category: 'Using the client',
    title: 'Requests between your characters',
    paragraphs: ['"#" with a class or character name asks another of your characters; $who and $me.'],
    related: ['client-profiles', 'aliases'],
  },
  {
    id: 'triggers',
    category: 'Using the client',
    title: 'Triggers',
    paragraphs: ['Making a trigger, what it can watch, its steps and its placeholders.'],
    related: ['client-profiles', 'aliases', 'autopilot', 'lua-scripts'],
  },
  {
    id: 'aliases',
    category: 'Using the client',
    title: 'Aliases',
    paragraphs: ["Making an alias, its arguments, and why the character's profile comes first."],
    related: ['client-profiles', 'requests', 'typing'],
  },
  {
    id: 'autopilot',
    category: 'Using the client',
    title: 'Autopilot',
    paragraphs: ['Rule order, conditions, delays, and targets such as $weakest and $tank.'],
    related: ['multichar-autopilot', 'client-profiles', 'triggers', 'grouping'],
  },
  {
    id: 'multichar-autopilot',
    category: 'Using the client',
    title: 'Run a party from one command window',
    paragraphs: ['One input for the party, rule groups per follower, and "#autogroup".'],
    related: ['autopilot', 'aliases', 'requests'],
  },
  {
    id: 'lua-scripts',
    category: 'Using the client',
    title: 'Write and reuse Lua scripts',
    paragraphs: ['Saved scripts, "#script", and what a script can call.'],
    related: ['triggers', 'aliases', 'client-profiles'],
  },
  {
    id: 'build',
    category: 'Using the client',
    title: 'Build (for builders)',
    paragraphs: ['The Build window and Build mode, for characters with building rights.'],
    related: ['top-bar'],
  },
  {
    id: 'review-desk',
    category: 'Using the client',
    title: 'Review Desk walkthrough (implementors)',
    paragraphs: ['Working through the Review Desk queues zone by zone.'],
    related: ['build', 'review-proposals'],
  },
  {
    id: 'review-proposals',
    category: 'Using the client',
    title: 'Review Desk item proposals (implementors)',
    paragraphs: ['Finding and judging item proposals.'],
    related: ['build'],
  },
];
