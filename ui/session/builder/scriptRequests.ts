/** Game scripts, DG triggers (family result "Builder.Trig.Result"). */
import type { BuilderClient } from './builderClient';
import {
  action,
  all,
  listOf,
  pageOf,
  paged,
  reply,
  SCRIPT_RESULT,
  type Outcome,
  type Params,
  type Payload,
} from './builderReplies';

/** A trigger as the scripts tab stages it. */
export interface TriggerStage {
  readonly vnum: number;
  readonly name: string;
  readonly host: number;
  readonly events: string | number;
  readonly numeric: number;
  readonly argument: string;
  readonly source: string;
}

/** Source goes to the game in parts of this many code points. */
const SOURCE_PART = 300;

const catalog =
  (pkg: string, field: string, cap: number, unfinished: string, params = {}) =>
  (client: BuilderClient) =>
    paged(client, pkg, params, cap, unfinished, () => pageOf(SCRIPT_RESULT, pkg, field));

export const dgCatalog = catalog(
  'Builder.Trig.Catalog',
  'events',
  20,
  'The game script catalog did not finish loading.',
);
export const dgCommands = catalog(
  'Builder.Trig.Commands',
  'commands',
  20,
  'The game script command catalog did not finish loading.',
);
export const dgFields = catalog(
  'Builder.Trig.Fields',
  'fields',
  20,
  'The game script field catalog did not finish loading.',
);

export const dgErrors = (client: BuilderClient, vnum: number) =>
  catalog('Builder.Trig.Errors', 'rows', 10, 'The game script error log did not finish loading.', { vnum })(
    client,
  );

const numberOf = (row: unknown, field: string) => Number((row as Payload)[field] ?? 0);
const byFields =
  (...fields: string[]) =>
  (a: unknown, b: unknown) => {
    for (const field of fields) {
      const order = numberOf(a, field) - numberOf(b, field);
      if (order !== 0) return order;
    }
    return 0;
  };

export async function dgList(client: BuilderClient): Promise<unknown[]> {
  const rows = await catalog(
    'Builder.Trig.List',
    'rows',
    1000,
    'The trigger list did not finish loading.',
  )(client);
  return rows.sort(byFields('vnum'));
}

export async function dgAttachments(client: BuilderClient, vnum: number): Promise<unknown[]> {
  const rows = await catalog(
    'Builder.Trig.Attachments',
    'rows',
    1000,
    'The attachment list did not finish loading.',
    {
      vnum,
    },
  )(client);
  return rows.sort(byFields('order', 'target'));
}

/** A record sent as a data package, its text in parts, and an end mark. */
function withParts(client: BuilderClient, pkg: string, params: Params, prefix: string, field: string) {
  return client.ask(
    pkg,
    params,
    all(SCRIPT_RESULT, [`${prefix}.Data`, `${prefix}.Done`], (found, packages) => ({
      ...found.get(`${prefix}.Data`),
      [field]: packages
        .filter((p) => p.pkg === `${prefix}.Source`)
        .map((p) => String(p.data.part ?? ''))
        .join(''),
    })),
  );
}

export const dgGet = (client: BuilderClient, vnum: number) =>
  withParts(client, 'Builder.Trig.Get', { vnum }, 'Builder.Trig', 'source');
export const dgHistoryGet = (client: BuilderClient, vnum: number, revision: number) =>
  withParts(client, 'Builder.Trig.History.Get', { vnum, revision }, 'Builder.Trig.History', 'source');

export const dgHistory = (client: BuilderClient, vnum: number) =>
  client.ask(
    'Builder.Trig.History',
    { vnum },
    reply(SCRIPT_RESULT, 'Builder.Trig.History', (d) => listOf(d.rows)),
  );

export const dgOn = async (client: BuilderClient, host: number, target: number) =>
  (
    await client.ask(
      'Builder.Trig.On',
      { host, target },
      reply(SCRIPT_RESULT, 'Builder.Trig.On', (d) => listOf(d.rows)),
    )
  ).sort(byFields('order', 'vnum'));

export const dgValidate = (client: BuilderClient, vnum: number) =>
  client.ask(
    'Builder.Trig.Validate',
    { vnum },
    reply(SCRIPT_RESULT, 'Builder.Trig.Diagnostics', (d) => d),
  );

const act = (client: BuilderClient, pkg: string, params: Params): Promise<Outcome> =>
  client.ask(pkg, params, action(SCRIPT_RESULT));

export const dgAbort = (client: BuilderClient) => act(client, 'Builder.Trig.Abort', {});
export const dgEnable = (client: BuilderClient, vnum: number) => act(client, 'Builder.Trig.Enable', { vnum });
export const dgDisable = (client: BuilderClient, vnum: number) =>
  act(client, 'Builder.Trig.Disable', { vnum });
export const dgHistoryRestore = (client: BuilderClient, vnum: number, revision: number) =>
  act(client, 'Builder.Trig.History.Restore', { vnum, revision });
export const dgAttach = (client: BuilderClient, vnum: number, host: number, target: number, order = 0) =>
  act(client, 'Builder.Trig.Attach', { vnum, host, target, order });
export const dgDetach = (client: BuilderClient, vnum: number, host: number, target: number) =>
  act(client, 'Builder.Trig.Detach', { vnum, host, target });

/** Sends the trigger's fields and source to the game's open copy, stopping at the first refusal. */
export async function dgStage(client: BuilderClient, trigger: TriggerStage): Promise<void> {
  const { vnum } = trigger;
  for (const field of ['name', 'host', 'events', 'numeric', 'argument'] as const)
    await act(client, 'Builder.Trig.Field', { vnum, field, value: String(trigger[field]) });
  await act(client, 'Builder.Trig.Source.Clear', { vnum });
  const points = Array.from(trigger.source);
  for (let at = 0; at < points.length; at += SOURCE_PART)
    await act(client, 'Builder.Trig.Source.Append', {
      vnum,
      part: points.slice(at, at + SOURCE_PART).join(''),
    });
}

export async function dgSave(client: BuilderClient, trigger: TriggerStage): Promise<Outcome> {
  await dgStage(client, trigger);
  return act(client, 'Builder.Trig.Save', { vnum: trigger.vnum });
}
