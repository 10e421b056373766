/** The argument rules of the common script commands: each names what is wrong in one sentence. */
import { tokensOf } from './dgLines';
import { dgDirections } from './dgWords';

type Rule = (argument: string, tokens: readonly string[], word: string) => string[];

const WHOLE = /^\d+$/;
const SIGNED = /^[+-]?\d+$/;
/** A token standing for a variable: it begins and ends with "%". */
const isExpansion = (token: string) => token.length >= 2 && token.startsWith('%') && token.endsWith('%');
const wholeIn = (token: string, low: number, high: number) =>
  WHOLE.test(token) && Number(token) >= low && Number(token) <= high;
const inAnyCase = (words: ReadonlySet<string>, token: string | undefined) =>
  token !== undefined && words.has(token.toLowerCase());
const when = (fails: boolean, message: string) => (fails ? [message] : []);

/** A rule that holds when the argument has exactly (or at least) `count` tokens. */
const tokenCount =
  (count: number, message: (word: string) => string, atLeast = false): Rule =>
  (_argument, tokens, word) =>
    when(atLeast ? tokens.length < count : tokens.length !== count, message(word));
const fixed = (message: string) => () => message;

const WAIT_UNTIL = /^until[ \t\v\f]+(.*)$/;
const MUD_TIME = /^(\d{1,2})(?::(\d{1,2}))?$/;

function waitUntil(argument: string): string[] {
  const time = WAIT_UNTIL.exec(argument)?.[1];
  if (time === undefined || time.startsWith('%')) return [];
  const parts = MUD_TIME.exec(time);
  const valid = parts !== null && Number(parts[1]) <= 23 && Number(parts[2] ?? 0) <= 59;
  return when(!valid, 'Wait until needs a MUD time from 0:00 through 23:59.');
}

function extract(_argument: string, tokens: readonly string[]): string[] {
  if (tokens.length < 3) return ['Extract needs a variable, word number, and source text.'];
  const number = tokens[1];
  return when(
    !number.startsWith('%') && !wholeIn(number, 1, 1024),
    'Extract word number must be 1-1024 or an expansion.',
  );
}

const doorActions: ReadonlySet<string> = new Set(['open', 'close', 'lock', 'unlock']);
const doorFields: ReadonlySet<string> = new Set(['purge', 'flags', 'description', 'key', 'name', 'room']);
const isDirection = (token: string) => isExpansion(token) || inAnyCase(dgDirections, token);

function doorIsValid(tokens: readonly string[]): boolean {
  if (tokens.length === 2) return isDirection(tokens[0]) && inAnyCase(doorActions, tokens[1]);
  if (tokens.length < 3) return false;
  const [room, direction, field] = tokens;
  if (!(WHOLE.test(room) || isExpansion(room)) || !isDirection(direction) || !inAnyCase(doorFields, field))
    return false;
  return field.toLowerCase() === 'purge' ? tokens.length === 3 : tokens.length >= 4;
}

const roomActions: ReadonlySet<string> = new Set([
  'echo',
  'mecho',
  'send',
  'msend',
  'echoaround',
  'asound',
  'zoneecho',
  'door',
  'load',
  'purge',
  'teleport',
]);

function osetval(_argument: string, tokens: readonly string[]): string[] {
  if (tokens.length !== 2) return ['Osetval needs one value slot (0-4) and an integer value.'];
  const [slot, value] = tokens;
  const valueIsInteger = SIGNED.test(value) && Number(value) >= -2147483648 && Number(value) <= 2147483647;
  return [
    ...when(!slot.startsWith('%') && !wholeIn(slot, 0, 4), 'Osetval slot must be 0-4 or an expansion.'),
    ...when(!value.startsWith('%') && !valueIsInteger, 'Osetval value must be an integer or an expansion.'),
  ];
}

const oneVariable = tokenCount(1, (word) => `${word} needs one variable name or value.`);
const entityPair = tokenCount(2, (word) => `${word} needs a variable name and one live entity ID.`);
const triggerPair = tokenCount(2, (word) => `${word} needs a trigger vnum and one live entity ID.`);
const oneCharacter = tokenCount(
  1,
  (word) => `${word} needs one character name or ID here; mforget also accepts all.`,
);
const oneTarget = tokenCount(1, (word) => `${word} needs one target name or ID here.`);
const oneDirection: Rule = (_argument, tokens, word) =>
  when(
    tokens.length !== 1 || !inAnyCase(dgDirections, tokens[0]),
    `${word} needs one full direction name, such as north.`,
  );
const oneKeyword: Rule = (_argument, tokens) =>
  when(
    tokens.length !== 1 || tokens[0].toLowerCase() === 'all',
    'Get and drop need one object keyword, not all.',
  );
const noArgument: Rule = (argument) => when(argument !== '', 'Mobile directions take no arguments.');
const vnum =
  (minusAllowed: boolean, message: string): Rule =>
  (argument) => {
    const token = minusAllowed && argument.startsWith('-') ? argument.slice(1) : argument;
    return when(!WHOLE.test(token) && !isExpansion(token), message);
  };

const rules: ReadonlyMap<string, Rule> = new Map<string, Rule>([
  ['extract', extract],
  ['wait', waitUntil],
  ['global', oneVariable],
  ['unset', oneVariable],
  [
    'context',
    (argument, tokens, word) => [
      ...oneVariable(argument, tokens, word),
      ...when(
        argument !== '' && !argument.startsWith('%') && !WHOLE.test(argument),
        'Context needs a nonnegative integer or expansion.',
      ),
    ],
  ],
  ['remote', entityPair],
  ['rdelete', entityPair],
  ['makeuid', entityPair],
  ['attach', triggerPair],
  ['detach', triggerPair],
  ['damage', tokenCount(2, fixed('Damage needs a target and signed amount.'), true)],
  [
    'castlevel',
    (argument) =>
      when(
        !/^[1-9]$|^[1-3][0-9]$/.test(argument) && !isExpansion(argument),
        'Castlevel needs a spellcaster level from 1 to 39.',
      ),
  ],
  ['mcommand', (argument) => when(argument === '', 'Mcommand needs one ordinary mobile command.')],
  [
    'dg_cast',
    (argument) =>
      when(
        !/^'[^']{1,127}'(?:[ \t\v\f]+[^ \t\v\f]+)?$/u.test(argument),
        'Dg_cast needs a quoted spell name and optional one-word target.',
      ),
  ],
  ...[...dgDirections].map((direction) => [direction, noArgument] as const),
  ...['open', 'close', 'lock', 'unlock'].map((word) => [word, oneDirection] as const),
  ['get', oneKeyword],
  ['drop', oneKeyword],
  [
    'give',
    (_argument, tokens) =>
      when(
        tokens.length !== 2 || tokens[0].toLowerCase() === 'all',
        'Give needs one object keyword and one recipient name.',
      ),
  ],
  [
    'load',
    (_argument, tokens) =>
      tokens.length < 2
        ? ['Load needs obj or mob and a prototype vnum.']
        : when(
            !['obj', 'object', 'mob', 'mobile'].includes(tokens[0].toLowerCase()),
            'Load type must be obj or mob.',
          ),
  ],
  ['purge', tokenCount(1, fixed('Purge needs one NPC or object name or ID.'))],
  [
    'door',
    (_argument, tokens) =>
      when(
        !doorIsValid(tokens),
        'Door needs a local direction and action, or room vnum, direction, field and value.',
      ),
  ],
  ['teleport', tokenCount(2, fixed('Teleport needs one character here and a destination room vnum.'))],
  ...['mat', 'at'].map(
    (word) =>
      [
        word,
        (_argument: string, tokens: readonly string[]) =>
          when(
            tokens.length < 3 || !inAnyCase(roomActions, tokens[1]),
            'Mat needs a room or character, a checked room action, and its arguments.',
          ),
      ] as const,
  ),
  ['osetval', osetval],
  ['mremember', oneCharacter],
  ['mforget', oneCharacter],
  ['mkill', oneTarget],
  ['mhunt', oneTarget],
  ['mjunk', oneTarget],
  ['mgoto', tokenCount(1, fixed('Mgoto needs one destination room vnum.'))],
  ['mtransform', vnum(true, 'Mtransform needs one mobile vnum; -vnum changes its appearance only.')],
  [
    'otransform',
    vnum(false, 'Otransform needs one object vnum; equipped and nonempty containers cannot transform.'),
  ],
]);

/** What is wrong with the argument of `word` (lower-cased), as sentences; none for words without rules. */
export function checkDgArguments(word: string, argument: string): string[] {
  const rule = rules.get(word);
  return rule === undefined ? [] : rule(argument, tokensOf(argument), word);
}
