import type { PrototypeKind } from '../../../session/builder/prototypeRequests';

/** An event a guided script can run on, in the words a builder who writes no code reads. */
export interface GuidedEvent {
  readonly name: string;
  readonly label: string;
  readonly help: string;
}

const event = (name: string, label: string, help: string): GuidedEvent => ({ name, label, help });

/** The friendly events of each host, in the order the first card offers them. */
export const guidedEvents: Readonly<Record<PrototypeKind, readonly GuidedEvent[]>> = {
  room: [
    event('weather', 'the zone weather changes', 'Runs on a weather change; no chance setting is used.'),
    event('enter', 'a player enters the room', 'Runs each time someone walks in.'),
    event(
      'command',
      'a player types a word here',
      'Runs when someone in the room types your word, like "pull lever".',
    ),
    event('speech', 'a player says something here', 'Runs when someone says your word or phrase out loud.'),
    event('leave', 'a player leaves the room', 'Runs as someone walks out.'),
    event('drop', 'an item is dropped here', 'Runs when an item is put on the floor.'),
    event('reset', 'the zone resets', 'Runs each time the zone repopulates.'),
    event(
      'random',
      'every so often while players are here',
      'Runs now and then while the room is occupied; set the chance.',
    ),
    event('time', 'the game clock reaches an hour', 'Runs once a game day at the hour you choose.'),
  ],
  mob: [
    event(
      'hitprcnt',
      'its health drops below a percentage in combat',
      'Set the health threshold, from 1 to 100%.',
    ),
    event('memory', 'it sees a remembered player', 'Runs when a player remembered by this creature arrives.'),
    event(
      'greet',
      'a player it can see arrives',
      "Runs when a visible player walks into the creature's room.",
    ),
    event('greet_all', 'any player arrives', 'Runs for every arrival, seen or not.'),
    event('speech', 'a player says something to it', 'Runs when someone nearby says your word or phrase.'),
    event('command', 'a player types a word near it', 'Runs when someone nearby types your word.'),
    event('receive', 'it is given an item', 'Runs when a player gives the creature something.'),
    event('bribe', 'it is given coins', 'Runs when a player gives at least the coins you set.'),
    event('fight', 'each round it fights', 'Runs every combat round; set the chance.'),
    event('death', 'it dies', 'Runs as the creature is killed.'),
    event('load', 'it appears in the world', 'Runs when the creature is created by a reset or a load.'),
    event('random', 'every so often', 'Runs now and then while players are in the zone; set the chance.'),
  ],
  obj: [
    event(
      'fight',
      'each round a player wields it in combat',
      'Once per full round, including offhand weapons. The player is the wielder; victim is their current opponent.',
    ),
    event('consume', 'a player eats, drinks or quaffs it', 'Runs when the item is consumed.'),
    event('timer', 'its object timer expires', 'Runs when its timer reaches zero.'),
    event('get', 'a player picks it up', 'Runs when someone takes the item.'),
    event('drop', 'a player drops it', 'Runs when someone puts the item down.'),
    event('wear', 'a player wears or wields it', 'Runs when someone equips the item.'),
    event('give', 'a player gives it away', 'Runs when the item changes hands.'),
    event(
      'command',
      'the holder types a word',
      'Runs when someone holding it, or in its room, types your word.',
    ),
    event('load', 'it appears in the world', 'Runs when the item is created.'),
    event('random', 'every so often', 'Runs now and then; set the chance.'),
  ],
};

const noPlayerEvents: ReadonlySet<string> = new Set(['time', 'timer', 'reset', 'random', 'load', 'weather']);

/** Events that fire with nobody at the keyboard, so there is no player for tests and steps to aim at. */
export const isNoPlayerEvent = (name: string): boolean => noPlayerEvents.has(name);
