import { describe, expect, it } from 'vitest';
import { ROOM_ENTER_BIT, ROOM_HOST } from './trigger-catalogue';
import type { TriggerBody } from './triggers';
import { freshGame } from '../testing/builder-clients';
import { EngineTestClient } from '../testing/engine-client';

const game = freshGame();

/**
 * Puts a turned-on entry script on the storeroom, walks Vorhal (level 40) in, and gives what he read there
 * and the errors the script kept.
 */
async function walkIn(source: string) {
  const triggers = game.sim.game.triggers;
  const body: TriggerBody = {
    name: 'Under test',
    host: ROOM_HOST,
    events: ROOM_ENTER_BIT,
    numeric: 100,
    argument: '',
    source,
  };
  triggers.seed(1290, body, true, [{ host: ROOM_HOST, target: 1202, order: 0 }]);
  const client = await EngineTestClient.connect(game.sim.engineUrl);
  try {
    await client.login('Vorhal', 'worldforge');
    await client.waitForEvent('Room.Info');
    const before = client.text().length;
    client.input('goto 1202');
    client.input('look');
    await client.waitForText('The Storeroom', 2);
    return { text: client.text().slice(before), errors: triggers.get(1290)?.errors.map((e) => e.message) };
  } finally {
    client.close();
  }
}

describe('room scripts as someone walks in', () => {
  it.each([
    [
      'a plain echo with fields',
      'echo %actor.name% (level %actor.level%) walks in.',
      'Vorhal (level 40) walks in.',
    ],
    [
      'the first branch that holds',
      'if %actor.level% < 10\n  echo low\nelseif %actor.level% >= 40\n  echo high\nelse\n  echo middle\nend',
      'high',
    ],
    [
      'the else branch',
      'if %actor.is_pc% && %actor.level% > 50\n  echo over\nelse\n  echo under\nend',
      'under',
    ],
    ['either side of ||', 'if %actor.level% > 50 || %actor.name% /= vor\n  echo matched\nend', 'matched'],
    [
      'a variable set and read',
      'set greeting Well met\nsend %actor% %greeting%, %actor.name%.',
      'Well met, Vorhal.',
    ],
    ['a command word between percent signs', '%echo% Percent words run.', 'Percent words run.'],
  ])('runs %s', async (_case, source, text) => {
    const { text: seen, errors } = await walkIn(source);
    expect(errors).toEqual([]);
    expect(seen).toContain(text);
  });

  it.each([
    ['stops at return', 'echo before\nreturn 1\necho after', 'before', 'after'],
    ['skips a branch that does not hold', 'if 0\n  echo hidden\nend\necho shown', 'shown', 'hidden'],
  ])('%s', async (_case, source, seen, unseen) => {
    const { text, errors } = await walkIn(source);
    expect(errors).toEqual([]);
    expect(text).toContain(seen);
    expect(text).not.toContain(unseen);
  });

  it.each([
    ['an unknown field', 'echo a\necho %actor.weight%', 'Line 2: Unknown field "weight" of actor.'],
    ['a field of an unset variable', 'echo %thing.name%', 'Line 1: Unknown variable "thing".'],
    [
      'a command the runner cannot carry out',
      'door 1202 north flags a',
      'Line 1: door is not something a room script can do when someone enters.',
    ],
  ])('keeps the error of %s', async (_case, source, message) => {
    expect((await walkIn(source)).errors).toEqual([message]);
  });
});

describe('mobile greetings as someone walks in', () => {
  it('runs the greeting of a mobile standing in the room, and none once it is off', async () => {
    const client = await EngineTestClient.connect(game.sim.engineUrl);
    try {
      await client.login('Vorhal', 'worldforge');
      await client.waitForEvent('Room.Info');
      client.input('goto 3206');
      await client.waitForText("The goblin chieftain says, 'Who dares enter my hall, Vorhal?'");
      game.sim.game.triggers.disable(3200);
      const before = client.text().length;
      client.input('goto 3206');
      client.input('look');
      await client.waitForText("The Chieftain's Hall", 3);
      expect(client.text().slice(before)).not.toContain('Who dares');
    } finally {
      client.close();
    }
  });
});
