/**
 * The client's requests for a zone's reset commands, where prototypes load and what item values mean, against
 * the simulator over both transports, each answer read by the client's own request functions and the form
 * rules that draw it.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startBuilderWorld } from './builderHarness';
import type { ObjectReset, MobReset } from '../../../ui/build/forms/loadTexts';
import type { ResetRow } from '../../../ui/build/forms/resetPlacement';

let world: Awaited<ReturnType<typeof startBuilderWorld>>;
let protos: typeof import('../../../ui/session/builder/prototypeRequests');
let placement: typeof import('../../../ui/build/forms/resetPlacement');
let texts: typeof import('../../../ui/build/forms/loadTexts');
let values: typeof import('../../../ui/build/forms/objectValues');

beforeAll(async () => {
  world = await startBuilderWorld();
  protos = world.protos;
  placement = await import('../../../ui/build/forms/resetPlacement');
  texts = await import('../../../ui/build/forms/loadTexts');
  values = await import('../../../ui/build/forms/objectValues');
});

afterAll(async () => {
  await world?.world.stop();
});

const builderOn = (target: 'telnet' | 'direct', name?: string, password?: string) =>
  world.builderOf(target, name, password);

describe.each([['telnet'], ['direct']] as const)('zone resets and loads over %s', (target) => {
  it("reads every page of a zone's commands and places them in the rooms they load", async () => {
    const { session, client } = await builderOn(target);
    const { head, rows } = await protos.resets(client, 32);
    expect(head).toMatchObject({ vnum: 32, name: 'The Glimmer Cave', low: 3200, high: 3299, mode: 2 });
    expect(rows).toHaveLength(15);
    const placed = placement.resetHolders(rows as ResetRow[]);
    const inThrone = placed.filter((p) => p.room === 3206).map((p) => placement.roomLoadText(p.row));
    expect(inThrone).toEqual([
      'Line 11 · M · the goblin chieftain · 100%',
      'Line 12 · E · a dented iron crown · 100%',
      'Line 13 · G · an iron-bound chest · 100%',
      'Line 14 · P · a goblin signet ring · 100%',
    ]);
    expect(placed.find((p) => p.row.n === 14)?.holder).toBe(13);
    client.dispose();
    session.disconnect();
  });

  it("refuses a zone the builder may not build in with the game's sentence", async () => {
    const { session, client } = await builderOn(target, 'Quill', 'blueprint');
    await expect(protos.resets(client, 30)).rejects.toThrow('You may not build in zone 30 (Varnholt).');
    const goblins = (await protos.mobLoads(client, 3262)).resets as MobReset[];
    expect(goblins.map((reset) => texts.mobResetParts(reset).command)).toEqual([
      { text: 'Zone #32, reset line 7', disabled: false },
      { text: 'Zone #32, reset line 9', disabled: false },
    ]);
    const hilda = (await protos.mobLoads(client, 3060)).resets as MobReset[];
    expect(hilda.map((reset) => texts.mobResetParts(reset).command.disabled)).toEqual([true]);
    client.dispose();
    session.disconnect();
  });

  it('lists where an object loads, drops and is sold, in the texts of the object form', async () => {
    const { session, client } = await builderOn(target);
    const ring = await protos.objectLoads(client, 3225);
    expect((ring.resets as ObjectReset[]).map(texts.objectResetLine)).toEqual([
      'inside object #3224 (an iron-bound chest), max 1, chance 100%; if the command above succeeded',
    ]);
    const crown = await protos.objectLoads(client, 3222);
    expect((crown.resets as ObjectReset[]).map(texts.objectResetLine)).toEqual([
      'equipped on head by #3263 the goblin chieftain in room #3206, max 1, chance 100%; if the mob above loaded',
    ]);
    const key = await protos.objectLoads(client, 3095);
    expect(key.shops.map((shop) => texts.shopLine(shop as Parameters<typeof texts.shopLine>[0]))).toEqual([
      'Sold in shop #1 by Hilda the shopkeeper (#3060)',
    ]);
    await expect(protos.objectLoads(client, 99999)).rejects.toThrow('There is no object 99999.');
    client.dispose();
    session.disconnect();
  });

  it("reads an item type's value catalogue across its spell pages", async () => {
    const { session, client } = await builderOn(target);
    const catalog = values.valueCatalog(await protos.objectValues(client, 'WAND'));
    expect(catalog?.fields.map((field) => field.label)).toEqual([
      'Casting level',
      'Maximum charges',
      'Charges left',
      'Spell',
    ]);
    expect(catalog?.spells).toHaveLength(8);
    const field = catalog?.fields[3];
    const choices = field && catalog ? values.valueChoices(field, catalog.spells, 'WAND', 6) : [];
    expect(choices.find((choice) => choice.value === 6)).toEqual({
      value: 6,
      name: 'fireball (not supported by Wand)',
      disabled: true,
    });
    await expect(protos.objectValues(client, 'SPACESHIP')).rejects.toThrow(
      'There is no item type called "SPACESHIP".',
    );
    client.dispose();
    session.disconnect();
  });
});
