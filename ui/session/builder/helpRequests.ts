/** Help entries (family result "Builder.Help.Result"); they act on the entry the game holds open. */
import type { BuilderClient } from './builderClient';
import {
  action,
  all,
  HELP_RESULT,
  listOf,
  reply,
  type Outcome,
  type Params,
  type Payload,
} from './builderReplies';

export const HELP_REQUIRED = 'Tag, keywords and body are required.';
export const HELP_TOO_LONG = 'Help body exceeds 8191 bytes.';
export const HELP_TAG_TOO_LONG = 'Help tag exceeds 63 bytes.';
export const HELP_KEYWORDS_TOO_LONG = 'Help keywords exceed 255 bytes.';
export const HELP_COST_TOO_LONG = 'Help cost exceeds 127 bytes.';
export const HELP_INDEX_STALLED = 'The help index stopped making progress.';
export const HELP_INDEX_TOO_LONG = 'The help index is too long to load.';

/**
 * The game's help fields hold at most this many bytes and cut a longer value wherever it ends, even inside a
 * character, so every field is measured in UTF-8 before anything is sent.
 */
export const HELP_FIELD_BYTES = { tag: 63, keywords: 255, cost: 127, body: 8191 } as const;
const TOO_LONG = {
  tag: HELP_TAG_TOO_LONG,
  keywords: HELP_KEYWORDS_TOO_LONG,
  cost: HELP_COST_TOO_LONG,
  body: HELP_TOO_LONG,
} as const;

export const utf8Bytes = (text: string): number => new TextEncoder().encode(text).length;
const HELP_ROUNDS = 1000;

export interface HelpDraft {
  readonly tag: string;
  readonly keywords: string;
  readonly levels?: readonly (string | number | undefined)[];
  readonly cost: string | number;
  readonly body: string;
  /** True for an entry the game does not hold yet. */
  readonly is_new?: boolean;
  readonly bodyClearRequested?: boolean;
}

/** Every entry of the help index, read by cursor and sorted by name. */
export async function helpIndex(client: BuilderClient): Promise<Payload[]> {
  const entries: Payload[] = [];
  let cursor = 0;
  for (let round = 0; round < HELP_ROUNDS; round++) {
    const data = await client.ask(
      'Builder.Help.List',
      { page: cursor, details: true },
      reply(HELP_RESULT, 'Builder.Help.List', (d) => d),
    );
    const listed = Array.isArray(data.entries)
      ? (listOf(data.entries) as Payload[])
      : listOf(data.names).map((name) => ({ name }));
    entries.push(...listed);
    if (data.more !== true) return entries.sort((a, b) => String(a.name).localeCompare(String(b.name)));
    const next = Number(data.next);
    if (!(next > cursor)) throw new Error(HELP_INDEX_STALLED);
    cursor = next;
  }
  throw new Error(HELP_INDEX_TOO_LONG);
}

export const helpDefaults = (client: BuilderClient, name: string) =>
  client.ask(
    'Builder.Help.Defaults',
    { name },
    reply(HELP_RESULT, 'Builder.Help.Defaults', (d) => d.defaults),
  );

export const helpGet = (client: BuilderClient, name: string, forceNew = false) =>
  client.ask(
    'Builder.Help.Get',
    { name, ...(forceNew && { force_new: true }) },
    all(HELP_RESULT, ['Builder.Help.Data', 'Builder.Help.Done'], (found, packages) => ({
      ...found.get('Builder.Help.Data'),
      body: packages
        .filter((p) => p.pkg === 'Builder.Help.Body')
        .map((p) => String(p.data.part ?? ''))
        .join(''),
    })),
  );

const act = (client: BuilderClient, pkg: string, params: Params): Promise<Outcome> =>
  client.ask(pkg, params, action(HELP_RESULT));

export const helpDelete = (client: BuilderClient) => act(client, 'Builder.Help.Delete', {});

/** Writes the draft field by field into the open entry and saves it, stopping at the first refusal. */
export async function helpSave(client: BuilderClient, draft: HelpDraft): Promise<Outcome> {
  if ([draft.tag, draft.keywords, draft.body].some((value) => value.trim() === ''))
    throw new Error(HELP_REQUIRED);
  for (const field of ['tag', 'keywords', 'cost', 'body'] as const)
    if (utf8Bytes(String(draft[field])) > HELP_FIELD_BYTES[field]) throw new Error(TOO_LONG[field]);
  const field = (name: string, value: string, index?: number) =>
    act(client, 'Builder.Help.Field', { field: name, value, ...(index !== undefined && { index }) });
  await field('tag', draft.tag);
  await field('keywords', draft.keywords);
  for (let index = 0; index < 10; index++) await field('level', String(draft.levels?.[index] ?? '0'), index);
  await field('cost', String(draft.cost));
  if (draft.bodyClearRequested) await field('body.clear', '');
  await field('body.replace', draft.body);
  return act(client, 'Builder.Help.Save', {});
}
