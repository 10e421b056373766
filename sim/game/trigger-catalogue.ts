/**
 * What the game's DG scripts are made of: the events each host runs on with their bits, the commands a
 * script may use and on which hosts, and the fields a variable can be read through.
 */

/** The host a trigger runs on, as the game numbers it. */
export const MOBILE_HOST = 0;
export const OBJECT_HOST = 1;
export const ROOM_HOST = 2;
export type TriggerHost = typeof MOBILE_HOST | typeof OBJECT_HOST | typeof ROOM_HOST;

export const hostNames: Readonly<Record<TriggerHost, string>> = { 0: 'mobile', 1: 'object', 2: 'room' };

export const capitalised = (text: string): string => text.charAt(0).toUpperCase() + text.slice(1);

export const hostWithArticle = (host: TriggerHost): string =>
  `${host === OBJECT_HOST ? 'an' : 'a'} ${hostNames[host]}`;

/** The hosts bit set of commands and fields: mobile 1, object 2, room 4. */
export const hostBit = (host: TriggerHost): number => 1 << host;

export interface TriggerEvent {
  readonly host: TriggerHost;
  readonly name: string;
  readonly bit: number;
  readonly description: string;
}

/** Bit 0 is the "global" modifier: the trigger also runs when no player is in the zone. */
export const GLOBAL_BIT = 1;
/** The event a room runs as someone walks in. */
export const ROOM_ENTER_BIT = 64;
/** The events a mobile runs as someone walks into its room: greet and greet_all. */
export const MOBILE_GREET_BITS = 64 | 128;

const events = (host: TriggerHost, rows: readonly (readonly [string, number, string])[]): TriggerEvent[] =>
  rows.map(([name, bit, description]) => ({ host, name, bit, description }));

export const triggerEvents: readonly TriggerEvent[] = [
  ...events(MOBILE_HOST, [
    ['global', 1, 'Also runs while no player is in the zone.'],
    ['random', 2, 'Now and then, by the chance set.'],
    ['command', 4, 'A player near it types the word.'],
    ['speech', 8, 'A player near it says the word or phrase.'],
    ['act', 16, 'Something it sees matches the phrase.'],
    ['death', 32, 'It dies.'],
    ['greet', 64, 'A player it can see arrives.'],
    ['greet_all', 128, 'Anyone arrives.'],
    ['entry', 256, 'It walks into a room.'],
    ['receive', 512, 'It is given an item.'],
    ['fight', 1024, 'Each round it fights, by the chance set.'],
    ['hitprcnt', 2048, 'Its health falls below the percentage set.'],
    ['bribe', 4096, 'It is given at least the coins set.'],
    ['load', 8192, 'It is created.'],
    ['memory', 16384, 'It sees a player it remembers.'],
    ['leave', 65536, 'A player leaves its room.'],
    ['time', 524288, 'The game clock reaches the hour set.'],
  ]),
  ...events(OBJECT_HOST, [
    ['random', 2, 'Now and then, by the chance set.'],
    ['command', 4, 'Its holder, or someone in its room, types the word.'],
    ['timer', 32, 'Its timer runs out.'],
    ['get', 64, 'A player picks it up.'],
    ['drop', 128, 'A player drops it.'],
    ['give', 256, 'A player gives it away.'],
    ['wear', 512, 'A player wears or wields it.'],
    ['fight', 1024, 'Each round its wielder fights.'],
    ['remove', 2048, 'A player takes it off.'],
    ['load', 8192, 'It is created.'],
    ['consume', 16384, 'A player eats, drinks or quaffs it.'],
    ['time', 524288, 'The game clock reaches the hour set.'],
  ]),
  ...events(ROOM_HOST, [
    ['global', 1, 'Also runs while no player is in the zone.'],
    ['random', 2, 'Now and then while the room is occupied.'],
    ['command', 4, 'A player here types the word.'],
    ['speech', 8, 'A player here says the word or phrase.'],
    ['enter', 64, 'Someone walks in.'],
    ['drop', 128, 'An item is dropped here.'],
    ['leave', 65536, 'Someone walks out.'],
    ['time', 524288, 'The game clock reaches the hour set.'],
    ['weather', 1048576, 'The zone weather changes.'],
    ['reset', 2097152, 'The zone resets.'],
  ]),
];

/** The bits a host's triggers may carry. */
export const hostEventBits = (host: TriggerHost): number =>
  triggerEvents.filter((e) => e.host === host).reduce((bits, e) => bits | e.bit, 0);

export interface TriggerCommand {
  readonly name: string;
  readonly hosts: number;
  readonly trusted: boolean;
  readonly description: string;
}

const ALL_HOSTS = 7;
const MOBILE = 1;
const OBJECT = 2;
const ROOM = 4;

const command = (name: string, hosts: number, description: string, trusted = false): TriggerCommand => ({
  name,
  hosts,
  trusted,
  description,
});

const flow = (names: string, description: string) =>
  names.split(' ').map((name) => command(name, ALL_HOSTS, description));

const directions = 'north east south west up down northeast southeast southwest northwest';

export const triggerCommands: readonly TriggerCommand[] = [
  ...flow('if elseif else end', 'Runs lines only when a condition holds.'),
  ...flow('while done', 'Repeats lines while a condition holds.'),
  ...flow('switch case default break', 'Picks lines by a value.'),
  ...flow('set eval unset global context remote rdelete makeuid', 'Keeps and changes variables.'),
  ...flow('wait', 'Pauses the script.'),
  ...flow('nop halt return extract persist punset', 'Controls the script itself.'),
  ...flow('attach detach', 'Puts a trigger on or off another host.'),
  command('echo', ALL_HOSTS, 'Shows text to everyone in the room.'),
  command('send', ALL_HOSTS, 'Shows text to one character.'),
  command('echoaround', ALL_HOSTS, 'Shows text to everyone in the room but one character.'),
  command('asound', ALL_HOSTS, 'Shows text to the rooms around.'),
  command('zoneecho', ALL_HOSTS, 'Shows text to everyone in a zone.'),
  command('door', ALL_HOSTS, "Changes a room's exit."),
  command('teleport', ALL_HOSTS, 'Moves a character to a room.'),
  command('load', ALL_HOSTS, 'Creates a mobile or object.'),
  command('purge', ALL_HOSTS, 'Removes a mobile or object.'),
  command('damage', ALL_HOSTS, 'Hurts or heals a character.'),
  command('castlevel', ALL_HOSTS, 'Sets the level of the next spell cast.'),
  command('dg_cast', ALL_HOSTS, 'Casts a spell.', true),
  command('publish', ALL_HOSTS, 'Announces text on a channel.', true),
  ...[
    'say',
    'emote',
    'look',
    'open',
    'close',
    'lock',
    'unlock',
    'get',
    'drop',
    'give',
    ...directions.split(' '),
  ].map((name) => command(name, MOBILE, 'Does what a player typing it would do.')),
  command('mecho', MOBILE, 'Shows text to the room.'),
  command('msend', MOBILE, 'Shows text to one character.'),
  command('mremember', MOBILE, 'Remembers a character.'),
  command('mforget', MOBILE, 'Forgets a character.'),
  command('mkill', MOBILE, 'Attacks a character.'),
  command('mhunt', MOBILE, 'Hunts a character down.'),
  command('mgoto', MOBILE, 'Goes to a room.'),
  command('mtransform', MOBILE, 'Turns into another mobile.'),
  command('mat', MOBILE, 'Runs a command in another room.'),
  command('at', MOBILE, 'Runs a command in another room.'),
  command('mjunk', MOBILE, 'Destroys something it carries.'),
  command('mcommand', MOBILE, 'Runs a game command as the mobile.', true),
  command('oecho', OBJECT, 'Shows text to the room.'),
  command('osend', OBJECT, 'Shows text to one character.'),
  command('otimer', OBJECT, "Sets the object's timer."),
  command('otransform', OBJECT, 'Turns into another object.'),
  command('osetval', OBJECT, 'Changes one of its values.'),
  command('wecho', ROOM, 'Shows text to the room.'),
  command('wsend', ROOM, 'Shows text to one character.'),
];

export interface TriggerField {
  readonly name: string;
  readonly hosts: number;
  readonly description: string;
}

const field = (name: string, description: string): TriggerField => ({ name, hosts: ALL_HOSTS, description });

/** The fields a running script reads; `fieldValue` in the runner answers exactly these. */
export const triggerFields: readonly TriggerField[] = [
  field('actor.name', 'The name of the character the event is about.'),
  field('actor.level', "That character's level."),
  field('actor.id', "That character's identifier, for commands that take a target."),
  field('actor.hitp', "That character's hit points."),
  field('actor.gold', 'The gold that character carries.'),
  field('actor.is_pc', '1 when that character is a player.'),
  field('self.name', 'The name of the host running the script.'),
  field('self.vnum', 'The number of the host running the script.'),
];
