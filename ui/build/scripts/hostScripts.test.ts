// @vitest-environment node
import { expect, it } from 'vitest';
import {
  GAME_DID_NOT_ANSWER,
  NO_ANSWER_RECONNECT,
  NO_ANSWER_TRY_AGAIN,
} from '../../session/builder/builderClient';
import { addableLabel, addableScripts, hostScriptsError } from './hostScripts';
import { readScriptListRow } from './triggerRecord';

it.each([
  [GAME_DID_NOT_ANSWER, 'The game needs an update before this list works.'],
  [
    'Builder.Trig.On: the game did not answer that request.',
    'The game needs an update before this list works.',
  ],
  [NO_ANSWER_TRY_AGAIN, NO_ANSWER_TRY_AGAIN],
  [NO_ANSWER_RECONNECT, NO_ANSWER_RECONNECT],
  ['You may not build in zone 30 (Midgaard).', 'You may not build in zone 30 (Midgaard).'],
])('shows %j as %j', (text, want) => {
  expect(hostScriptsError(text)).toBe(want);
});

it('offers the scripts of the same host that are not on the target yet', () => {
  const rows = [
    { vnum: 1, name: 'On already', host: 2, active: true },
    { vnum: 2, name: 'Mobile one', host: 0, active: true },
    { vnum: 3, name: 'Quiet', host: 2, active: false },
    { vnum: 4, name: 'Bell', host: 2, active: true },
  ].map(readScriptListRow);
  const offered = addableScripts(rows, 2, [{ vnum: 1, name: 'On already', active: true, order: 0 }]);
  expect(offered.map(addableLabel)).toEqual(['#3 · Quiet (off)', '#4 · Bell']);
});
