/**
 * The reply rules shared by the builder request catalogue: what a request waits for, what refuses it, and
 * how paged reads go on and stop.
 */
import { BuilderClient, messageOf, type BuilderPackage, type ReplyCollector } from './builderClient';
import type { JsonValue } from '../gmcpMessage';

export type Params = Readonly<Record<string, JsonValue>>;
export type Payload = Record<string, unknown>;

/** The result package of each family, whose early arrival refuses a request. */
export const PROTOTYPE_RESULT = 'Builder.Result';
export const SCRIPT_RESULT = 'Builder.Trig.Result';
export const HELP_RESULT = 'Builder.Help.Result';

export const REQUEST_REFUSED = 'The game refused this builder request.';

/** An outcome of a change: the game's ok and message. */
export interface Outcome {
  readonly ok: boolean;
  readonly message: string;
}

export const outcomeOf = (data: Payload): Outcome => ({ ok: data.ok === true, message: messageOf(data, '') });

export const listOf = (value: unknown): unknown[] => (Array.isArray(value) ? (value as unknown[]) : []);

/** The refusal a result package carries. */
export const refusal = (data: Payload): Error => new Error(messageOf(data, REQUEST_REFUSED));

/**
 * Waits for `pkg` and gives `build` of its payload; the family's result package arriving first refuses the
 * request with its message, whatever its ok.
 */
export function reply<T>(family: string, pkg: string, build: (data: Payload) => T): ReplyCollector<T> {
  return (packages) => {
    const last = packages.at(-1) as BuilderPackage;
    if (last.pkg === pkg) return build(last.data);
    if (last.pkg === family) throw refusal(last.data);
    return undefined;
  };
}

/** Resolves on the family's result package with its ok and message. */
export function outcome(family: string): ReplyCollector<Outcome> {
  return (packages) => {
    const last = packages.at(-1) as BuilderPackage;
    return last.pkg === family ? outcomeOf(last.data) : undefined;
  };
}

/** An action: resolves on an ok result, refuses on a result whose ok is false. */
export function action(family: string): ReplyCollector<Outcome> {
  return (packages) => {
    const last = packages.at(-1) as BuilderPackage;
    if (last.pkg !== family) return undefined;
    if (last.data.ok !== true) throw refusal(last.data);
    return outcomeOf(last.data);
  };
}

/** Waits until every package of `names` has arrived (the first of each), under the family's refusal rule. */
export function all<T>(
  family: string | null,
  names: readonly string[],
  build: (found: ReadonlyMap<string, Payload>, packages: readonly BuilderPackage[]) => T,
): ReplyCollector<T> {
  return (packages) => {
    const last = packages.at(-1) as BuilderPackage;
    if (family !== null && last.pkg === family && !names.includes(family)) throw refusal(last.data);
    const found = new Map<string, Payload>();
    for (const p of packages) if (!found.has(p.pkg)) found.set(p.pkg, p.data);
    return names.every((name) => found.has(name)) ? build(found, packages) : undefined;
  };
}

/** One page's rows and whether more follow. */
export interface Page<T> {
  readonly rows: readonly T[];
  readonly more: boolean;
}

/**
 * Reads pages 0, 1, … until one says no more, at most `cap` of them; at the cap it gives what it has, or
 * throws `atCap` when that is given.
 */
export async function paged<T>(
  client: BuilderClient,
  pkg: string,
  params: Params,
  cap: number,
  atCap: string | null,
  collector: (page: number) => ReplyCollector<Page<T>>,
): Promise<T[]> {
  const rows: T[] = [];
  for (let page = 0; page < cap; page++) {
    const read = await client.ask(pkg, { ...params, page }, collector(page));
    rows.push(...read.rows);
    if (!read.more) return rows;
  }
  if (atCap !== null) throw new Error(atCap);
  return rows;
}

/** A page of `field` from the reply package `pkg` under the family's refusal rule. */
export const pageOf = <T = unknown>(family: string, pkg: string, field: string) =>
  reply(family, pkg, (data): Page<T> => ({ rows: listOf(data[field]) as T[], more: data.more === true }));
