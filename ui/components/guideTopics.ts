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
    paragraphs: [
      'Varnholt is a game you read and type. The game describes where you are and what happens; you answer by typing commands into the command line at the bottom of your character window and pressing Enter.',
      'Start with "Connect character" in the top bar. Choose "New character" to make one, or pick a saved name. The game then asks for a name and a password in the character window.',
      'Every new character starts with Vudu, the novice guide. Vudu helps you through level 8: it can fetch your corpse, replace missing starter gear, heal you and point you to the beginner areas.',
      'Read each room description before you move on. Most of what you need, such as exits, people and items, is written there.',
      'Four commands get you far: look around, check the exits, read your score, and consider a creature before you attack it.',
    ],
    commands: [
      { command: 'look', description: 'Describes the room you are in and what is in it.' },
      { command: 'exits', description: 'Lists the ways out of the room.' },
      { command: 'score', description: 'Shows your level, health, mana, experience and more.' },
      {
        command: 'consider <target>',
        description: 'Tells you how hard a fight with that creature would be.',
      },
    ],
    example: ['look', 'exits', 'consider rabbit', 'kill rabbit', 'score'].join('\n'),
    related: ['vudu', 'starter-gear', 'combat-basics', 'newbie-areas'],
    picture: 'main',
  },
  {
    id: 'vudu',
    category: 'Getting started',
    title: 'Vudu, your novice guide',
    paragraphs: [
      'Vudu is the novice guide who meets every new character. Until you pass level 8, Vudu looks after you in ways no one will later.',
      'Stand in the same room as Vudu and say what you need. Vudu can fetch your corpse after a death, replace starter gear you have lost, heal you, and tell you which areas suit your level.',
      'While you are new, renting is free, so you can log out at an inn without paying for your things.',
      'If you get lost, "newbieguide" takes you back to Vudu. The button on this page sends it for the character chosen at the top of the guide.',
      'From level 9 these favours stop. Use the full map to find walking routes, and rent at an inn like everyone else.',
    ],
    commands: [
      { command: 'say corpse', description: 'Asks Vudu to fetch your corpse and the things on it.' },
      { command: 'say newbiegear', description: 'Asks Vudu to replace the starter gear you are missing.' },
      { command: 'say heal', description: 'Asks Vudu to heal you.' },
      { command: 'say zones', description: 'Asks Vudu which areas suit your level.' },
      { command: 'say forge', description: 'Asks Vudu about forged gear and how it drops.' },
      {
        command: 'rent',
        description: 'At an inn, stores your things and logs you out; free while you are new.',
      },
      { command: 'repeat tutorial', description: 'Plays the beginner tutorial again.' },
      { command: 'newbieguide', description: 'Takes you back to Vudu, through level 8.' },
    ],
    related: ['first-steps', 'death-and-recovery', 'starter-gear', 'renting'],
    action: 'newbieguide',
  },
  {
    id: 'starter-gear',
    category: 'Getting started',
    title: 'Starter equipment',
    paragraphs: [
      'New characters get a set of starter equipment. It is modest, but it makes the first levels much safer.',
      'Through level 8, "newbiegear" replaces only the starter pieces you are missing. It never takes away what you already have, and it does nothing once every piece is there.',
      'Gear only helps while you wear it. After a new piece arrives, "wear all" puts on everything you can, and "equipment" shows what you have on.',
      'The button on this page sends "newbiegear" for the chosen character. The game decides whether you may have the gear, and its reply appears in that character\'s window.',
    ],
    commands: [
      { command: 'newbiegear', description: 'Replaces missing starter pieces, through level 8.' },
      { command: 'wear all', description: 'Puts on everything you carry that you can wear.' },
      { command: 'equipment', description: 'Shows what you are wearing and wielding.' },
      { command: 'inventory', description: 'Shows what you are carrying but not wearing.' },
    ],
    related: ['vudu', 'equipment', 'death-and-recovery'],
    action: 'newbiegear',
  },
  {
    id: 'policy',
    category: 'Getting started',
    title: 'Rules, help and talking',
    paragraphs: [
      "The game has rules for fair play and for how players treat each other. Read them once with the game's own help; staff can answer questions about them.",
      'HELP is the game\'s built-in manual. "help" alone lists its topics, and "help <topic>" reads one. CHANGES lists what has changed in the game lately.',
      'There are several ways to talk: "say" speaks to the room, "tell" to one player, "gsay" to your group and "gossip" to everyone online. "reply" answers the last tell.',
      "Everything said on a channel also shows in the client's Chat panel, sorted into tabs, so you can catch up after a fight.",
    ],
    commands: [
      { command: 'help <topic>', description: 'Reads the game\'s help on a topic; "help" alone lists them.' },
      { command: 'changes', description: 'Lists recent changes to the game.' },
      { command: 'say <text>', description: 'Speaks to everyone in the room.' },
      { command: 'tell <name> <text>', description: 'Speaks to one player, wherever they are.' },
    ],
    related: ['first-steps', 'grouping'],
  },
  // Staying alive
  {
    id: 'food-water',
    category: 'Staying alive',
    title: 'Food and water',
    paragraphs: [
      'Your character gets hungry and thirsty over time. Hunger and thirst slow how fast you recover health, mana and movement, so eat and drink when the game tells you.',
      'Food is sold in town shops and sometimes dropped by creatures. Carry a little with you.',
      'A canteen or another drink container saves trips. Fill it at a fountain or a stream, then drink from it wherever you are.',
    ],
    commands: [
      { command: 'eat <food>', description: 'Eats something you carry.' },
      {
        command: 'drink <container>',
        description: 'Drinks from a container you carry or a fountain in the room.',
      },
      {
        command: 'fill <container> <source>',
        description: 'Fills a drink container from a fountain or stream.',
      },
    ],
    related: ['resting'],
  },
  {
    id: 'resting',
    category: 'Staying alive',
    title: 'Rest and recovery',
    paragraphs: [
      'Health, mana and movement come back over time. How fast depends on what you are doing.',
      'Sleeping recovers fastest. Resting recovers about half as fast as sleeping, but you stay more aware of what happens around you. Standing or walking recovers slowest.',
      'Rest somewhere safe. A sleeping character does not see who comes into the room.',
      'Stand up before you move or fight. If you are asleep, wake first.',
    ],
    commands: [
      { command: 'sleep', description: 'Goes to sleep for the fastest recovery; "wake" ends it.' },
      { command: 'rest', description: 'Sits down to rest, recovering about half as fast as sleep.' },
      { command: 'stand', description: 'Stands up, ready to move and fight.' },
    ],
    related: ['food-water', 'combat-basics', 'vudu'],
  },
  {
    id: 'death-and-recovery',
    category: 'Staying alive',
    title: 'Death and getting your gear back',
    paragraphs: [
      'When you die, you wake in town with little health and a little less experience. What you carried usually stays behind with your corpse.',
      'Getting it back is called the corpse run. Recover first, then walk back to the room where you died and take your things from the corpse.',
      'The client remembers that room. Both the small map in the side panel and the full map mark it with ☠ ("Where you last died"), so you can click it on the full map and walk there.',
      'Through level 8, Vudu can fetch your corpse for you: say "corpse" in Vudu\'s room.',
      'Some rooms are deathtraps that kill at once. The map marks them, and the client never walks you into one.',
    ],
    commands: [
      {
        command: 'say corpse',
        description: "In Vudu's room, asks Vudu to fetch your corpse, through level 8.",
      },
      { command: 'get all corpse', description: 'Takes everything from your corpse.' },
      { command: 'wear all', description: 'Puts your gear back on.' },
      { command: 'inventory', description: 'Checks that you have everything back.' },
    ],
    related: ['vudu', 'client-map', 'renting'],
  },
  {
    id: 'renting',
    category: 'Staying alive',
    title: 'Logging out safely',
    paragraphs: [
      'To keep your things between sessions, log out by renting at an inn. The receptionist stores your gear and logs you out; you come back with everything.',
      'Never quit while carrying gear you want to keep. Quitting outside an inn can leave your things behind.',
      'Renting costs a little each day, depending on what you carry. Through level 8 it is free.',
      "To find an inn, open the full map: a zone's Key Locations list shows where to rent when the game shares it.",
    ],
    commands: [
      { command: 'offer', description: 'At an inn, asks what renting your things would cost.' },
      { command: 'rent', description: 'At an inn, stores your things and logs you out.' },
    ],
    related: ['vudu', 'toggles', 'client-map'],
  },
  {
    id: 'recall',
    category: 'Staying alive',
    title: 'Getting back to town',
    paragraphs: [
      'Sooner or later you will be far from town with low health or nothing left to drink. There are a few ways home.',
      'Word of Recall is a spell that takes you to town at once. Some classes can cast it, and items such as recall scrolls may carry it for everyone else.',
      'Through level 8, "newbieguide" takes you back to Vudu.',
      'Otherwise, walk. Open the full map, click a room in town and choose "Walk <name> there": the client finds a safe route and walks it for you.',
    ],
    commands: [
      { command: "cast 'word of recall'", description: 'Casts Word of Recall, which takes you to town.' },
      { command: 'newbieguide', description: 'Takes you back to Vudu, through level 8.' },
    ],
    related: ['vudu', 'client-map'],
  },
  {
    id: 'toggles',
    category: 'Staying alive',
    title: 'Game toggles',
    paragraphs: [
      "Toggles are the game's own on and off settings. They live in the game, not in the client, so they follow your character wherever you log in.",
      'Combat toggles decide things such as when you flee on your own. Loot toggles take gold and items from corpses for you and share coins with your group.',
      'Display toggles make room descriptions shorter, and privacy toggles keep others from summoning you.',
      '"toggle" shows this game\'s exact list and whether each one is on. Names can differ slightly from game to game, so trust that list over this page.',
    ],
    commands: [
      { command: 'toggle', description: "Lists the game's toggles and whether each is on." },
      { command: 'autoloot', description: 'Switches taking items from your kills on or off.' },
      { command: 'autogold', description: 'Switches taking gold from your kills on or off.' },
      { command: 'autosplit', description: 'Switches sharing looted gold with your group on or off.' },
      {
        command: 'wimpy <hit points>',
        description: 'Flees on its own when your health falls below that number.',
      },
      { command: 'brief', description: 'Switches short room descriptions on or off.' },
      { command: 'nosummon', description: 'Switches whether other players may summon you.' },
    ],
    related: ['grouping', 'combat-basics', 'renting'],
  },
  // Combat and progression
  {
    id: 'combat-basics',
    category: 'Combat and progression',
    title: 'Before you attack',
    paragraphs: [
      'Consider every creature before you attack it. The answer tells you roughly how the fight would go; if it sounds dangerous, leave it for later.',
      'Fight one thing at a time. Rooms with several creatures can turn on you together.',
      'Watch your health during a fight. If it drops fast, flee: you run out of the room through a random exit.',
      'Carry healing potions, and scrolls if your class uses them. "quaff <potion>" drinks a potion even in the middle of a fight.',
      'Rest to full health between fights. Starting a fight half hurt is the most common way new players die.',
    ],
    commands: [
      {
        command: 'consider <target>',
        description: 'Tells you how hard a fight with that creature would be.',
      },
      { command: 'kill <target>', description: 'Attacks a creature.' },
      { command: 'flee', description: 'Runs out of the fight through a random exit.' },
    ],
    related: ['grouping', 'newbie-areas', 'toggles'],
  },
  {
    id: 'classes',
    category: 'Combat and progression',
    title: 'Choosing a class',
    paragraphs: [
      'Your class decides how you fight, what you can learn and how you help a group.',
      'Eight classes are open to a new character: Mage, Cleric, Thief, Warrior, Paladin, Antipaladin, Ninja and Monk.',
      'Two more, the Druid and the Bard, are remort classes: they open up once a character has reached the top and starts again.',
      'If you are unsure, a Warrior or a Cleric is a forgiving start. Warriors take hits well, and Clerics heal themselves and others.',
      "The Classes section of this guide has a page for each class, filled with the game's full class guide when the game provides it.",
    ],
    commands: [
      {
        command: 'help <class>',
        description: 'Reads the game\'s own help for a class, such as "help cleric".',
      },
      { command: 'score', description: 'Shows your class and level.' },
    ],
    related: ['practice', 'experience'],
  },
  {
    id: 'practice',
    category: 'Combat and progression',
    title: 'Learning skills and spells',
    paragraphs: [
      "You learn skills and spells from your guildmaster. The hometowns have guildmasters; the full map's Key Locations list shows where they are when the game shares it.",
      'As you gain levels you earn practice sessions. Spend them at your guildmaster to learn new abilities and get better at the ones you know.',
      '"practice" lists what you can learn now and how well you know it. "practice all" spends what you can in one go.',
      "To look up a skill or spell, type its exact name into this guide's lookup box when the game offers inspection. It shows the level you need, your skill and the cost, and never uses the ability.",
    ],
    commands: [
      {
        command: 'practice',
        description: 'At your guildmaster, lists what you can learn and how well you know it.',
      },
      { command: 'practice <skill>', description: 'Spends a practice session on one skill or spell.' },
      { command: 'practice all', description: 'Spends your practice sessions on everything you can.' },
      { command: 'skills', description: 'Lists the skills and spells you know.' },
    ],
    related: ['classes', 'experience'],
  },
  {
    id: 'experience',
    category: 'Combat and progression',
    title: 'Experience and levels',
    paragraphs: [
      'You earn experience by killing creatures. Tougher creatures give more; creatures far below your level give little.',
      'In a group, the experience of a kill is shared among the members of the group.',
      'One kill can give at most a quarter of a level. A huge kill cannot carry you several levels at once, so steady hunting pays best.',
      'When you have enough experience you gain a level, with more health, mana and practice sessions. "score" shows how far you are.',
      'Dying costs a little experience, which is one more reason to consider before you attack.',
    ],
    commands: [
      { command: 'score', description: 'Shows your level and experience.' },
      { command: 'group', description: 'Shows your group, whose members share experience.' },
    ],
    related: ['grouping', 'death-and-recovery'],
  },
  {
    id: 'grouping',
    category: 'Combat and progression',
    title: 'Grouping with others',
    paragraphs: [
      'Groups kill tougher creatures, share experience and keep each other alive.',
      'To join a group, follow its leader. The leader then adds you with "group <your name>". "follow self" leaves the group.',
      '"gsay" speaks to your group only. Group talk also gathers in the Group tab of the Chat panel.',
      'The Party part of the side panel shows a frame for each member, with health, mana and buffs. Clicks on the frames can heal or buff a member from one of your characters.',
      'You can group your own characters too. The client plays up to four at once, and requests and the autopilot help them work together.',
    ],
    commands: [
      { command: 'follow <name>', description: 'Follows another player; "follow self" stops.' },
      {
        command: 'group <name>',
        description: 'As the leader, adds a follower to your group; "group" alone shows it.',
      },
      { command: 'gsay <text>', description: 'Speaks to your group.' },
    ],
    related: ['toggles', 'experience', 'side-panel'],
  },
  // Equipment
  {
    id: 'equipment',
    category: 'Equipment',
    title: 'Wearing and comparing gear',
    paragraphs: [
      'Gear only helps while you wear or wield it. Each piece goes on one part of the body, and some pieces are for certain classes or levels only.',
      "With Auto-inspect switched on in the Tools menu, hover over an item in the game text to see its card when the game offers inspection. The card shows the item's stats and compares them with what you are wearing in that slot.",
      'The Library lists the items the game shares, with their stats and where to get them.',
      "Extra gear can go in your account's vault, so every character on the account can use it. The Account window lists the vault.",
    ],
    commands: [
      { command: 'wear <item>', description: 'Puts on a piece of gear; "wield" is for weapons.' },
      { command: 'remove <item>', description: 'Takes off a piece of gear.' },
      { command: 'equipment', description: 'Shows what you are wearing and wielding.' },
    ],
    related: ['forged-gear', 'client-account', 'starter-gear'],
  },
  {
    id: 'forged-gear',
    category: 'Equipment',
    title: 'Forged gear',
    paragraphs: [
      'Forged items are not all alike. Each one rolls its own stats when it drops, so two swords of the same name can be quite different.',
      'Every forged item has a quality, from Poor at the bottom to Perfect at the top. Better quality means better stats.',
      "Forged gear comes in level brackets, and areas drop the brackets that suit them. In Tovas' Ascendant, for example, the lower floors drop Upper gear and the higher floors High gear.",
      'Mark the pieces you want to keep, appraise a piece to learn what it is worth, and salvage what you do not need. "help forge" has this game\'s details.',
      "The Library marks the base items that forged gear is made from, and a zone's card on the map lists the forged loot it drops.",
    ],
    commands: [
      { command: 'appraise <item>', description: 'Tells you about a forged item and what it is worth.' },
      { command: 'mark <item>', description: 'Marks an item as one to keep.' },
      { command: 'salvage <item>', description: 'Breaks down a forged item you no longer need.' },
      { command: 'help forge', description: "Reads the game's own help on forged gear." },
    ],
    related: ['equipment', 'client-library'],
  },
  // Exploring
  {
    id: 'newbie-areas',
    category: 'Exploring',
    title: 'Beginner areas',
    paragraphs: [
      "Four areas are made for new characters: the Crystal Caves, Froboz's Factory, the Midgaard Zoo and Castle Mistamere. Their creatures are weak enough for the first levels.",
      'Vudu can tell you which of them suits your level: say "zones" in Vudu\'s room.',
      'When they get easy, at about level 8, move on to the Training Grounds.',
      'Each area has its own page in this guide with a button that opens it on the map, so you can plan the walk there.',
      'Consider creatures as you go. Even in a beginner area, some are much stronger than the rest.',
    ],
    commands: [
      { command: 'say zones', description: "In Vudu's room, asks which areas suit your level." },
      {
        command: 'consider <target>',
        description: 'Tells you how hard a fight with that creature would be.',
      },
    ],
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
    paragraphs: [
      'Move by typing a direction: north, east, south, west, up and down, or just n, e, s, w, u and d.',
      'Each step costs movement points. When they run out, rest before you go on.',
      'Doors block some exits. Open them by name, and unlock a locked door with its key first.',
      'For longer trips, use the full map: click a room and choose "Walk <name> there". The client opens closed doors on the way and stops at a locked one.',
      'Some rooms are deathtraps that kill at once. The map marks them, and its routes never lead through one.',
    ],
    commands: [
      { command: 'exits', description: 'Lists the ways out of the room.' },
      { command: 'open <door>', description: 'Opens a door; "unlock <door>" first if it is locked.' },
    ],
    related: ['client-map', 'newbie-areas'],
  },
  {
    id: 'midgaard',
    category: 'Exploring',
    title: 'Midgaard',
    paragraphs: [
      'Midgaard is the central hometown, the place most journeys start from and return to: it has places to rent, shops, a bank and guildmasters, and when you open it on the map its Key Locations list shows where each one is.',
    ],
    related: ['client-map', 'newbie-areas'],
    zone: 30,
  },
  {
    id: 'arwelyo',
    category: 'Exploring',
    title: 'Arwelyo',
    paragraphs: [
      "Arwelyo is another hometown, with its own inn, shops and guildmasters, so you can rest, trade and learn there without going back to Midgaard; the map's Key Locations list shows where they are.",
    ],
    related: ['client-map'],
    zone: 21,
  },
  {
    id: 'new-thalos',
    category: 'Exploring',
    title: 'New Thalos',
    paragraphs: [
      'New Thalos is a hometown too, with an inn, shops and guildmasters of its own; open it on the map and use the Key Locations list to find your way around.',
    ],
    related: ['client-map'],
    zone: 122,
  },
  {
    id: 'crystal-caves',
    category: 'Exploring',
    title: 'Crystal Caves',
    paragraphs: [
      'The Crystal Caves are a beginner area, a good place for your first few levels; fight one creature at a time and rest between fights.',
    ],
    related: ['newbie-areas'],
    zone: 3,
  },
  {
    id: 'froboz-factory',
    category: 'Exploring',
    title: "Froboz's Factory",
    paragraphs: [
      "Froboz's Factory is a beginner area, well suited to characters in their first levels; consider what you meet before you attack it.",
    ],
    related: ['newbie-areas'],
    zone: 4,
  },
  {
    id: 'midgaard-zoo',
    category: 'Exploring',
    title: 'Midgaard Zoo',
    paragraphs: [
      'The Midgaard Zoo is a beginner area, but its animals are not all equally tame: consider each one as you go and leave the strong ones for later.',
    ],
    related: ['newbie-areas'],
    zone: 90,
  },
  {
    id: 'castle-mistamere',
    category: 'Exploring',
    title: 'Castle Mistamere',
    paragraphs: [
      'Castle Mistamere is a beginner area with a level limit at its entrance, so only low-level characters may go in; visit it while you still can.',
    ],
    related: ['newbie-areas'],
    zone: 192,
  },
  {
    id: 'training-grounds',
    category: 'Exploring',
    title: 'Training Grounds',
    paragraphs: [
      'The Training Grounds are the next step after the beginner areas, for about levels 8 to 15; the fights are harder, so consider first and rest to full between them.',
    ],
    related: ['newbie-areas', 'combat-basics'],
    zone: 217,
  },
  {
    id: 'cheers',
    category: 'Exploring',
    title: 'Cheers',
    paragraphs: [
      'Cheers suits characters of about levels 12 to 30, and it goes faster and safer with a group.',
    ],
    related: ['grouping'],
    zone: 29,
  },
  {
    id: 'straight-path',
    category: 'Exploring',
    title: 'The Straight Path',
    paragraphs: [
      'The Straight Path is a later area meant for groups; come with friends or your own party of characters, and a healer among them.',
    ],
    related: ['grouping'],
    zone: 15,
  },
  {
    id: 'underworld',
    category: 'Exploring',
    title: 'The Underworld',
    paragraphs: [
      'The Underworld is a dangerous later area: go in a strong group, watch the map for deathtraps, and know your way out before you start.',
    ],
    related: ['grouping'],
    zone: 161,
  },
  {
    id: 'tovas-ascendant',
    category: 'Exploring',
    title: "Tovas' Ascendant",
    paragraphs: [
      "Tovas' Ascendant is a tower of four floors for groups: floors 1 and 2 drop forged gear of the Upper bracket, and floors 3 and 4 drop High forged gear.",
    ],
    related: ['forged-gear', 'grouping'],
    zone: 242,
  },
  // Using the client
  {
    id: 'top-bar',
    category: 'Using the client',
    title: 'Connecting and the top bar',
    paragraphs: [
      'The top bar runs along the top of the main window. "Connect character" adds a character; you can play up to four at once, each in its own window.',
      'The count beside it, such as 2/4, shows how many windows are open.',
      'Beside it you choose the game that new connections go to. Characters already connected keep their game.',
      'The character chooser lists the names you saved. In the desktop app, "Connect and save password" keeps the password in your computer\'s credential store, so the next login takes one click. The browser client remembers names only, so you type the password each time. "Forget" removes a saved name.',
      'Map and Library open the full map and the library of items and creatures. Account opens your game account, Profiles your triggers, aliases and autopilot, and the Settings button everything else.',
      'The Tools menu holds the Guide (this page), the Auto-inspect switch and a button for each popped-out window, which brings it to the front. With Auto-inspect on, hovering an item in the game text shows its card when the game offers inspection.',
      'While any character\'s autopilot is on, "Stop autopilot" appears in the top bar and switches it off in every window; Ctrl+. does the same. "Stop scripts" appears while Lua scripts are running.',
      'The Account window needs a game account. If your character has none yet, make one or join one you have with the commands below.',
    ],
    commands: [
      {
        command: 'account create <name> <password>',
        description: 'Starts a new game account for this character.',
      },
      {
        command: 'account join <name> <password>',
        description: 'Adds this character to an account you already have.',
      },
    ],
    related: ['windows', 'typing', 'settings'],
    picture: 'main',
  },
  {
    id: 'windows',
    category: 'Using the client',
    title: 'Character windows and layout',
    paragraphs: [
      'Each character plays in its own character window. With several characters, the windows share the main window in a grid.',
      'One window is the master, marked "Master"; the others are marked "Follower". The side panel\'s room list and the combat overlay follow the master.',
      'To make another window the master, press its ★ button ("Make this the master window").',
      'Followers can leave room descriptions to the master so their windows stay quiet. Choose this under Settings, Windows, "Follower windows".',
      'Drag the bars between the windows to resize them. "Pop out" opens a window on its own, with its own A− and A+ buttons for the text size. ✕ closes a window.',
      'To play several characters in one window, switch on "Play linked characters in one window" under Settings, Windows. The "Type as" menu beside the command line then chooses whose screen you see and as whom you type.',
      'To type in one place for everyone, set Settings, General, "Where you type" to one input with a "send to" choice. "Send to" then picks the selected window, one character, or "Everyone in selected game".',
    ],
    related: ['typing', 'side-panel', 'chat', 'settings'],
    picture: 'main',
  },
  {
    id: 'typing',
    category: 'Using the client',
    title: 'Typing commands',
    paragraphs: [
      "Type a command in a character window's command line and press Enter. The Up arrow brings back earlier commands, and the ⟲ button beside the line lists your last 20. Both skip one- and two-letter commands.",
      'Stack several commands on one line with ";". Type ";;" to send a semicolon as text. Settings, General, "Command stacking character" changes the character; clear it to switch stacking off.',
      '"#wait" pauses between stacked commands: "#wait 300" waits 300 milliseconds and "#wait 2s" two seconds, at most one minute.',
      'Shift+Enter starts a new line. Text of several lines is sent line by line, exactly as written, without splitting at ";".',
      'After sending, the line is cleared, or kept and selected if you choose so under "After sending a command".',
      'Commands that start with "#" belong to the client and never reach the game: requests to your other characters, "#script" and "#autogroup".',
      'Your aliases are expanded as you type, so a short word can stand for a long command.',
    ],
    example: [
      'n;n;open door',
      '    three commands, one after the other',
      'say Ready;; go!',
      '    ";;" sends one ";" as text',
      'kill goblin;#wait 2s;kick goblin',
      '    attacks, waits two seconds, then kicks',
    ].join('\n'),
    related: ['windows', 'aliases', 'settings'],
  },
  {
    id: 'side-panel',
    category: 'Using the client',
    title: 'The side panel',
    paragraphs: [
      'The side panel beside the character windows has four parts: Map, Party, Room and Meters.',
      'The buttons at its top show or hide each part; "Hide all" hides the whole panel, and "Show frames" in the Tools menu brings it back. "Pop out" opens it in a window of its own.',
      "Map is the small map around your character. Party shows a frame for each group member with health, mana and buffs. Room lists the creatures and players in the master's room, target first.",
      'Meters count Damage, Healing, Taken and Experience for This fight, Last fight or the whole Session. The gold you earned shows underneath.',
      'Clicks on frames send commands. By default a click on an enemy makes the focused character attack it, and Shift+click on a party member makes your cleric heal it. "%t" stands for the name clicked.',
      'Settings, Frame settings chooses the buffs to watch and the click rules, and which character sends each command.',
    ],
    commands: [
      { command: 'kill %t', description: 'Clicking an enemy frame: the focused character attacks it.' },
      {
        command: "cast 'heal' %t",
        description: 'Shift+click on a party frame: your cleric heals that member.',
      },
    ],
    related: ['client-map', 'grouping', 'settings'],
    picture: 'main',
  },
  {
    id: 'client-map',
    category: 'Using the client',
    title: 'The map',
    paragraphs: [
      'The client draws its map from the world the game shares.',
      'There are three views: the small map in the side panel, the room map (the small map in a window of its own, opened with ↗), and the full map, opened with Map in the top bar.',
      'The full map has a World and a Zone view. Choose the zone, the floor, and the character whose position it shows. The legend explains deathtraps (!), one-way exits, doors and stairs.',
      'Click a room to see it and a safe walking route. "Walk <name> there" walks the character there; closed doors on the way are opened, and the walk stops at a locked door. You can also keep the route as an alias.',
      'Routes never lead into a deathtrap, and the client will not walk you into one.',
      'Beside the zone, Mobs and Items list its creatures and items, and Key Locations lists places such as the bank, rent and guildmasters. Click a place to light it up and see the route.',
      'Both the small map and the full map mark the room where you last died with ☠.',
    ],
    related: ['death-and-recovery', 'client-library', 'movement', 'side-panel'],
    picture: 'map',
  },
  {
    id: 'client-library',
    category: 'Using the client',
    title: 'The library',
    paragraphs: [
      'Library in the top bar opens the items and creatures the game shares about its world. It has two tabs, Items and Mobs.',
      'Search items by name and narrow them by slot, type, class and level, or search mobs by name and level. The zone choice shows only what comes from one zone.',
      'Pick an item to see its stats and "Where to get it": who wears, carries, sells or drops it, where it lies, or what holds it. Each source opens that creature or item.',
      'An item is defined in one zone but may be obtained in another. "Defined in" names its home zone, and the sources name where it really turns up.',
      'Pick a mob to see its stats and what it carries. Forged base items say that they drop with rolled stats in zones that have forge drops.',
    ],
    related: ['client-map', 'equipment', 'forged-gear'],
    picture: 'library',
  },
  {
    id: 'client-account',
    category: 'Using the client',
    title: 'The account window',
    paragraphs: [
      'Account in the top bar opens the game account of a connected character. Choose the character at the top; the window reads the account from the game.',
      'Cards show the account, its shared bank, the gear vault, Forge Shards and the gold earned this session. In a bank, an amount box with Deposit and Withdraw moves coins.',
      'Vault lists the gear stored for the whole account, so every character on it can use it, with search and filters. In a vault room you can withdraw from the list. Inventory lists what the character carries.',
      "Account aliases are the game's own aliases, shared by every character on the account. Account prompt keeps one prompt for the account; apply it to each character that should use it.",
      "Achievements and Leaderboards show the account's progress and rankings.",
    ],
    commands: [
      { command: 'deposit <amount>', description: 'In a bank, puts coins into the shared bank.' },
      { command: 'withdraw <amount>', description: 'In a bank, takes coins out.' },
      { command: 'vault deposit <item>', description: 'In a vault room, stores a piece of gear.' },
      {
        command: 'vault withdraw <number>',
        description: 'In a vault room, takes out the item with that number.',
      },
      {
        command: 'account alias <name> <commands>',
        description: 'Saves an account alias; use * between commands.',
      },
      {
        command: 'account prompt <text>',
        description: 'Saves the account prompt; "account prompt" alone applies it.',
      },
    ],
    related: ['equipment', 'starter-gear'],
  },
  {
    id: 'chat',
    category: 'Using the client',
    title: 'Chat',
    paragraphs: [
      "The chat panel gathers what every one of your characters hears on the game's channels, so nothing is lost in the fight text.",
      'Its tabs sort it: All shows everything, Tells your private messages, Group your group talk, Public the public channels, Room what is said in the room, and Wiz the staff channel. A tab shows how many messages you have not read.',
      'With "Show a typing line under the chat panel" on (Settings, Windows), you can speak from the panel. Choose who speaks under "Speak as"; each tab uses its own channel, such as "reply" on Tells and "gsay" on Group.',
      'Channels stay in the character windows too, unless you switch off "Also show communications in normal MUD text".',
      'The panel can be hidden ("Show chat" in the Tools menu brings it back) or opened in a window of its own.',
    ],
    related: ['windows', 'policy'],
  },
  {
    id: 'settings',
    category: 'Using the client',
    title: 'Settings',
    paragraphs: [
      'Settings in the top bar opens every option of the client. Changes take effect at once and are saved straight away; there is no Apply button.',
      'General holds updates and typing: the command stacking character, what the line does after sending, the recent commands button and where you type.',
      "Music & sounds sets the game's music and alert sounds. Display holds the theme, text sizes and the combat numbers. Accessibility has screen reader play mode and the alert volume.",
      "Windows covers follower windows, linked play, the chat typing line and how pop-out windows behave. Frame settings chooses the side panel's parts, watched buffs and click rules.",
      "Automation holds the trigger notes and when the autopilot holds because nobody has typed. Account sync & backup keeps your setup safe. Builder holds building options, and What's new lists the client's changes.",
    ],
    related: ['backup', 'side-panel', 'typing'],
    picture: 'settings',
  },
  {
    id: 'backup',
    category: 'Using the client',
    title: 'Backing up your setup',
    paragraphs: [
      'Your saved character names, profiles, triggers, aliases, requests, autopilot rules, keys, frame settings and preferences are kept on this computer. Updating the client does not touch them, and passwords are never part of them.',
      'The desktop app also writes a backup file every time you change something. Copy it to the same folder on another computer and press "Restore from the backup file" there.',
      'Under Settings, "Account sync & backup" you can download a backup, restore one from a file, or copy everything as text and restore it from text.',
      'Restoring replaces everything you have set up with the backup, after you confirm. Autopilot switches stay off.',
      '"Sync settings with your game account" stores your setup with your game account, so another computer can load it: sync to the account on one, then from it on the other. "Undo last settings load" takes a load back.',
    ],
    related: ['settings', 'client-profiles'],
    picture: 'settings',
  },
  {
    id: 'community',
    category: 'Using the client',
    title: 'Achievements and Leaderboards',
    paragraphs: [
      'The Account window has two tabs for the wider game: Achievements and Leaderboards. Log a character in to see them for its game.',
      'Achievements shows what your account has earned and what is in progress, the weekly bounties, your classes at level 30 and the zone hunt. Search them, or show only those earned or in progress.',
      'Leaderboards ranks players for Today, This Week, This Month or All Time, with recent finds of rare gear and the weekly bounty circuit.',
    ],
    related: ['client-profiles'],
  },
  {
    id: 'client-profiles',
    category: 'Using the client',
    title: 'Profiles',
    paragraphs: [
      'Profiles hold your automation: triggers, aliases, variables, requests, autopilot rules and Lua scripts. Profiles in the top bar opens them, with the tabs Triggers, Aliases, Variables, Requests, Autopilot, Keys and Scripts.',
      "The Everyone profile runs in every window. Each window also runs one profile of its own, so shared rules go in Everyone and class rules in the class's profile.",
      'A profile is given automatically to the classes ticked under "Given automatically to". To choose another for one character, use that character\'s row under "Each window’s profile"; "Use its class" goes back.',
      'The client starts you with starter profiles: Healer for Clerics, Tank for Warriors and Paladins, Caster for Magic Users, Striker for Thieves and Ninjas, and Monk, Druid and Mage. Their autopilot rules come switched off; read them, then switch on the ones you want.',
      'New makes an empty profile and Copy a copy of the one shown. Export gives a text you can send to another player, with no passwords in it; Import adds a profile from such a text without replacing anything of yours.',
      'Keys are shared by every profile: a key can send a command, or run a script with "#script".',
      'Every change takes effect at once, in every window.',
    ],
    related: ['triggers', 'aliases', 'requests', 'autopilot', 'backup'],
    picture: 'profiles',
  },
  {
    id: 'requests',
    category: 'Using the client',
    title: 'Requests between your characters',
    paragraphs: [
      'A request lets one of your characters ask another to do something. Type "#" with a class or a character name, then the request, in any window.',
      '"#cleric heal" asks your cleric\'s window to run its "heal" request for the character you typed it from. Add a name to heal someone else.',
      'The class word finds the first window of that class; short words such as "cl", "war" or "mu" work too, and so does a character\'s name. "#all" reaches every window.',
      "Requests are kept in the profile of the character who answers them, on the Requests tab. In a request's command, $who is the target (the name you added, or else whoever asked) and $me is always whoever asked.",
      'The Healer starter profile comes with heal, sanc, armor, bless and recall requests, for example "heal" is "cast \'heal\' $who".',
      'Anything that is not a request name is sent as typed: "#all stand" makes every character stand.',
      'If no window matches, the client says so and sends nothing.',
    ],
    commands: [
      { command: '#cleric heal', description: 'Your cleric heals the character you typed it from.' },
      { command: '#cleric heal Oskel', description: 'Your cleric heals Oskel.' },
      { command: '#all stand', description: 'Every character window sends "stand".' },
    ],
    related: ['client-profiles', 'aliases'],
  },
  {
    id: 'triggers',
    category: 'Using the client',
    title: 'Triggers',
    paragraphs: [
      'A trigger watches for something and then does something. Make one with "New trigger" on the Triggers tab of Profiles.',
      'It can watch for a line of text, a buff fading, health dropping below a percentage, or someone sending a tell.',
      'A line can be matched if it contains a text, starts with it, is exactly it, or matches a pattern where "*" stands for anything. Regular expressions are among the advanced options.',
      'The steps run top to bottom: send a command, say to your group, set a variable, play a sound, show a banner, highlight the line, wait, or run a saved Lua script.',
      'In a step, "%1" to "%9" are the parts the pattern captured, and "%name" is the character the trigger ran for. "%hp", "%maxhp", "%mana" and "%maxmana" are its numbers; "%buff", "%percent" and "%talker" come with the buff, health and tell triggers.',
      'A value that came from another player cannot break into several commands: a tell of "hi;drop all" stays one harmless line.',
      'Try a banner first to check that the trigger fires. The client starts you with a few alerts, such as a sound when someone sends a tell.',
    ],
    commands: [
      { command: "cast 'heal' %1", description: 'Heals the name the pattern captured first.' },
      {
        command: 'tell %talker Back in a minute.',
        description: 'On a tell trigger, answers whoever sent it.',
      },
      { command: 'gsay %buff has faded on %name', description: 'Tells the group which buff faded.' },
      { command: 'kill ${var.target}', description: 'Uses a variable an earlier step or trigger set.' },
      {
        command: '#script loot %1',
        description: 'Runs your saved Lua script "loot" with the captured text.',
      },
    ],
    example: [
      'When: a line of text appears that starts with',
      "      %1 tells you 'heal me'",
      "Do:   Send a command       cast 'heal' %1",
      '      Say to my group      Healing %1',
    ].join('\n'),
    related: ['client-profiles', 'aliases', 'autopilot', 'lua-scripts'],
  },
  {
    id: 'aliases',
    category: 'Using the client',
    title: 'Aliases',
    paragraphs: [
      'An alias is a short word that types a longer command for you. Make one with "New alias" on the Aliases tab of Profiles: the alias word, then what it types.',
      'Put several commands on separate lines, or between ";". An alias may use other aliases.',
      '"%1" to "%9" are the words typed after the alias word, and "%*" is all of them.',
      "The character's own profile comes first: when it and Everyone both have an alias of the same word, the character's wins. So Everyone can hold a general \"hh\" that a cleric's profile does differently.",
      'An alias can also make a request of another window, such as "#cl heal %1".',
      'Loops and runaway aliases are stopped with a message, and then nothing of that command is sent.',
    ],
    commands: [
      { command: "cast 'heal' %1", description: 'What the alias types: %1 is the first word after it.' },
      { command: 'gsay %*', description: 'Passes every word after the alias word along.' },
      { command: '#cl heal %1', description: "Asks your cleric's window to heal the name you typed." },
    ],
    example: [
      'Alias word:     hh',
      "What it types:  cast 'heal' %1",
      '',
      'You type:       hh Oskel',
      "Sent:           cast 'heal' Oskel",
    ].join('\n'),
    related: ['client-profiles', 'requests', 'typing'],
  },
  {
    id: 'autopilot',
    category: 'Using the client',
    title: 'Autopilot',
    paragraphs: [
      'The autopilot fights for a character from a list of rules. Switch it on with the character window\'s "Auto OFF" button, which then reads "Auto ON".',
      "While the character fights, the first enabled rule whose conditions all hold is sent, then the autopilot waits that rule's seconds. Put emergency heals and rescues above your usual attack.",
      'Each rule has a command, a wait in seconds and conditions from "Add a condition", such as your health or mana, an ally below a percentage, or the number of enemies. A rule without conditions always runs while fighting.',
      "Target words put names into the command: $weakest is the most hurt group member here, $tank your group's tank, $attacked a party member a creature is hitting, and $matched whoever the rule's health condition picked. $weakestOther is the most hurt member other than that one.",
      'A command can hold several steps between ";" and pause with "#wait", such as a heal, a short wait and a second heal on someone else. A step naming $weakestOther is left out when no one else is hurt.',
      'The autopilot holds when your health is under "Do not execute if my health is under", when nobody has typed for a while (Settings, Automation), and for a character signed in on two games at once.',
      '"Stop autopilot" in the top bar, or Ctrl+., switches it off in every window.',
    ],
    commands: [
      {
        command: 'kick',
        description: 'A rule without conditions: used again after its wait while you fight.',
      },
      { command: "cast 'heal' $weakest", description: 'Heals the most hurt group member in the room.' },
      { command: "cast 'sanctuary' $tank", description: "Protects your group's tank." },
      { command: 'rescue $attacked', description: 'Rescues a party member a creature is hitting.' },
      { command: "cast 'heal' $matched", description: "Heals whoever the rule's health condition picked." },
      {
        command: "cast 'heal' $matched;#wait 2.7s;cast 'heal' $weakestOther",
        description: 'Heals the one matched, waits, then heals the most hurt of the others.',
      },
      { command: "cast 'heal' Oskel", description: 'A fixed name works too.' },
      { command: 'envenom', description: 'Sent only when your weapon can take the poison.' },
    ],
    related: ['multichar-autopilot', 'client-profiles', 'triggers', 'grouping'],
  },
  {
    id: 'multichar-autopilot',
    category: 'Using the client',
    title: 'Run a party from one command window',
    paragraphs: [
      'You can lead up to four characters from one place. Type in the master\'s window, or choose one input for everyone under Settings, General, "Where you type".',
      "Let the followers fight on their own: switch on Auto in each follower's window. Each one runs the autopilot rules of its own profile.",
      'Rules can be put in groups, such as "Burst" or "Ice". A character runs its ungrouped rules plus the rules of the one group chosen for it, so one profile can hold several ways of fighting.',
      '"#autogroup" chooses the group. Put a class or a name in front to choose it for another window; "off" goes back to the ungrouped rules only, and "#autogroup" alone reports the group and the choices.',
      'The Autopilot tab shows "Autopilot groups", with a choice for each logged-in character that uses the profile. A choice lasts until the character logs out.',
      'Requests and aliases complete the set: one alias can send "#cl heal" and "#Bard #autogroup Burst" together.',
    ],
    commands: [
      {
        command: '#Bard #autogroup Burst',
        description: 'Your bard uses its ungrouped rules and the Burst group.',
      },
      {
        command: '#Mage #autogroup Ice',
        description: 'Your mage uses its ungrouped rules and the Ice group.',
      },
      { command: '#Bard #autogroup off', description: 'Your bard goes back to its ungrouped rules only.' },
      { command: '#Bard #autogroup', description: 'Says which group your bard uses and which it could.' },
    ],
    related: ['autopilot', 'aliases', 'requests'],
  },
  {
    id: 'lua-scripts',
    category: 'Using the client',
    title: 'Write and reuse Lua scripts',
    paragraphs: [
      'When an alias or a trigger is not enough, write a small Lua script. Scripts are saved on the Scripts tab of Profiles; one saved in Everyone is shared by every character.',
      'Run a script by name with "#script", from the command line, an alias or a key, or with the trigger step "Run a saved Lua script".',
      'A script can call send("command") to send a game command and echo(...) to show a banner. At most 40 of these per run.',
      'It can read name (the character), args (the words after the script name), arguments (them as one text), line and matches (what a trigger matched), and values (hp, mana and more).',
      'Scripts run apart from the client with the plain Lua libraries, and cannot read files. A script that runs too long can be stopped with "Stop scripts" in the top bar.',
      'Test a script on the Scripts tab before you use it: it runs with sample numbers, and its commands show as a preview.',
    ],
    commands: [
      { command: '#script <name>', description: 'Runs your saved script of that name.' },
      { command: '#script greet Oskel', description: 'Runs "greet" with "Oskel" as its argument.' },
      { command: '#cl #script heal', description: 'Runs the "heal" script in your cleric\'s window.' },
      { command: '#all #script buffs', description: 'Runs "buffs" in every window.' },
    ],
    example: [
      '-- a script saved as "greet"',
      'local who = args[1] or "everyone"',
      'send("say Hello, " .. who .. "!")',
      'echo(name .. " greeted " .. who)',
    ].join('\n'),
    related: ['triggers', 'aliases', 'client-profiles'],
  },
  {
    id: 'build',
    category: 'Using the client',
    title: 'Build (for builders)',
    paragraphs: [
      'Characters with building rights get two more tools: a "Build mode" switch in the top bar and Build in the Tools menu.',
      'With Build mode on, click a room title, a creature or an object in the game text to edit it.',
      "Build opens the building window, where builders work on the game's zones, rooms, creatures and objects.",
      'Building options live under Settings, Builder. Other players never see these tools.',
    ],
    related: ['top-bar'],
  },
  {
    id: 'review-desk',
    category: 'Using the client',
    title: 'Review Desk walkthrough (implementors)',
    paragraphs: [
      'Connected implementors find Review Desk, Loot history and Test companions in the Tools menu.',
      'Review work goes zone by zone. Each zone has four approval marks: Revamped, Boss battles configured, Loot reviewed and Playtested. With all four ticked its approval reads "Complete"; until then, "In review".',
      "The marks are kept with the world map. Select a zone in the full map's layout editor to tick them, and finish one zone before you start the next.",
      'The Review Desk gathers the open review work of the zones in queues, so you can take them one zone at a time.',
    ],
    related: ['build', 'review-proposals'],
  },
  {
    id: 'review-proposals',
    category: 'Using the client',
    title: 'Review Desk item proposals (implementors)',
    paragraphs: [
      "Item proposals are new or changed items put forward for the game. They wait in the Review Desk for an implementor's decision.",
      'Find them zone by zone, read each one, and accept or refuse it.',
      'Before you accept one, compare it in the Library with other items of its level and slot, and check where similar items come from, so the game stays fair.',
    ],
    related: ['build'],
  },
];
