// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { checkDgScript } from './dgChecker';
import { hostCommandNames } from './dgWords';

/** The messages of one line checked with no host, so only the argument rules speak. */
const messages = (line: string) => checkDgScript(line, hostCommandNames([])).map((issue) => issue.message);

const EXTRACT = 'Extract needs a variable, word number, and source text.';
const EXTRACT_NUMBER = 'Extract word number must be 1-1024 or an expansion.';
const WAIT = 'Wait until needs a MUD time from 0:00 through 23:59.';
const CASTLEVEL = 'Castlevel needs a spellcaster level from 1 to 39.';
const DG_CAST = 'Dg_cast needs a quoted spell name and optional one-word target.';
const DOOR = 'Door needs a local direction and action, or room vnum, direction, field and value.';
const MAT = 'Mat needs a room or character, a checked room action, and its arguments.';
const OSETVAL = 'Osetval needs one value slot (0-4) and an integer value.';
const SLOT = 'Osetval slot must be 0-4 or an expansion.';
const VALUE = 'Osetval value must be an integer or an expansion.';
const GET_DROP = 'Get and drop need one object keyword, not all.';
const GIVE = 'Give needs one object keyword and one recipient name.';
const MTRANSFORM = 'Mtransform needs one mobile vnum; -vnum changes its appearance only.';
const OTRANSFORM = 'Otransform needs one object vnum; equipped and nonempty containers cannot transform.';

describe('the argument rules', () => {
  it.each<[string, string[]]>([
    ['extract word 2 %speech%', []],
    ['extract word %n% %speech%', []],
    ['extract word 1024 text', []],
    ['extract word 2', [EXTRACT]],
    ['extract word 0 text', [EXTRACT_NUMBER]],
    ['extract word 1025 text', [EXTRACT_NUMBER]],
    ['extract word two text', [EXTRACT_NUMBER]],
    ['wait 5 s', []],
    ['wait until 0:00', []],
    ['wait until 23:59', []],
    ['wait until 7', []],
    ['wait until %hour%', []],
    ['wait until 24:00', [WAIT]],
    ['wait until 12:60', [WAIT]],
    ['wait until 123', [WAIT]],
    ['wait until noon', [WAIT]],
    ['wait until 12:30 sharp', [WAIT]],
    ['wait untilnoon', []],
    ['global count', []],
    ['global a b', ['global needs one variable name or value.']],
    ['unset', ['unset needs one variable name or value.']],
    ['context 12', []],
    ['context %self.id%', []],
    ['context -1', ['Context needs a nonnegative integer or expansion.']],
    [
      'context 1 2',
      ['context needs one variable name or value.', 'Context needs a nonnegative integer or expansion.'],
    ],
    ['remote var %actor.id%', []],
    ['makeuid var', ['makeuid needs a variable name and one live entity ID.']],
    ['rdelete var %actor.id% x', ['rdelete needs a variable name and one live entity ID.']],
    ['attach 1200 %self.id%', []],
    ['detach 1200', ['detach needs a trigger vnum and one live entity ID.']],
    ['damage %actor% -10', []],
    ['damage %actor%', ['Damage needs a target and signed amount.']],
    ['castlevel 1', []],
    ['castlevel 39', []],
    ['castlevel %lvl%', []],
    ['castlevel 40', [CASTLEVEL]],
    ['castlevel 05', [CASTLEVEL]],
    ['castlevel 0', [CASTLEVEL]],
    ['castlevel', [CASTLEVEL]],
    ['mcommand kill bob', []],
    ['mcommand', ['Mcommand needs one ordinary mobile command.']],
    ["dg_cast 'magic missile' %actor%", []],
    ["dg_cast 'heal'", []],
    [`dg_cast '${'s'.repeat(127)}'`, []],
    [`dg_cast '${'s'.repeat(128)}'`, [DG_CAST]],
    ["dg_cast ''", [DG_CAST]],
    ["dg_cast 'heal' bob now", [DG_CAST]],
    ['dg_cast heal bob', [DG_CAST]],
    ['north', []],
    ['Southwest now', ['Mobile directions take no arguments.']],
    ['open NORTH', []],
    ['unlock n', ['unlock needs one full direction name, such as north.']],
    ['close north south', ['close needs one full direction name, such as north.']],
    ['get sword', []],
    ['drop ALL', [GET_DROP]],
    ['get sword shield', [GET_DROP]],
    ['give sword bob', []],
    ['give all bob', [GIVE]],
    ['give sword', [GIVE]],
    ['load obj 3001', []],
    ['load MOBILE 3001 5', []],
    ['load obj', ['Load needs obj or mob and a prototype vnum.']],
    ['load item 3001', ['Load type must be obj or mob.']],
    ['purge %self%', []],
    ['purge', ['Purge needs one NPC or object name or ID.']],
    ['door north open', []],
    ['door %dir% LOCK', []],
    ['door north smash', [DOOR]],
    ['door 3001 east purge', []],
    ['door %room% east flags abc', []],
    ['door 3001 east description A heavy door.', []],
    ['door 3001 east purge now', [DOOR]],
    ['door 3001 east key', [DOOR]],
    ['door here east key 5', [DOOR]],
    ['door 3001 inward key 5', [DOOR]],
    ['door 3001 east paint red', [DOOR]],
    ['door north', [DOOR]],
    ['teleport %actor% 3001', []],
    ['teleport %actor%', ['Teleport needs one character here and a destination room vnum.']],
    ['mat 3001 echo Hello there', []],
    ['at %actor% TELEPORT %actor% 3001', []],
    ['mat 3001 say hi', [MAT]],
    ['at 3001 echo', [MAT]],
    ['osetval 0 -2147483648', []],
    ['osetval 4 +2147483647', []],
    ['osetval %slot% %value%', []],
    ['osetval 5 10', [SLOT]],
    ['osetval 1 2147483648', [VALUE]],
    ['osetval 1 -2147483649', [VALUE]],
    ['osetval 9 ten', [SLOT, VALUE]],
    ['osetval 1', [OSETVAL]],
    ['osetval 9 ten 3', [OSETVAL]],
    ['mremember %actor%', []],
    ['mforget', ['mforget needs one character name or ID here; mforget also accepts all.']],
    ['mkill bob', []],
    ['mhunt bob jim', ['mhunt needs one target name or ID here.']],
    ['mjunk', ['mjunk needs one target name or ID here.']],
    ['mgoto 3001', []],
    ['mgoto', ['Mgoto needs one destination room vnum.']],
    ['mtransform 3001', []],
    ['mtransform -3001', []],
    ['mtransform -%vnum%', []],
    ['mtransform --3001', [MTRANSFORM]],
    ['mtransform 3001 3002', [MTRANSFORM]],
    ['otransform %vnum%', []],
    ['otransform -3001', [OTRANSFORM]],
    ['otransform', [OTRANSFORM]],
  ])('%s', (line, expected) => {
    expect(messages(line)).toEqual(expected);
  });
});
