import { useEffect, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import { objectValues } from '../../session/builder/prototypeRequests';
import type { SpellChoice } from './procedureCatalog';

/** The spells an item's own casting procedure may name, as far as they are known. */
export type ItemSpells =
  | { readonly state: 'unavailable' }
  | { readonly state: 'loading' }
  | { readonly state: 'failed'; readonly error: string }
  | { readonly state: 'ready'; readonly spells: readonly SpellChoice[] };

/** The item catalogue's spells ([value, name, supported]); entries of another shape are dropped. */
export function itemSpellChoices(spells: unknown): SpellChoice[] {
  if (!Array.isArray(spells)) return [];
  return spells.flatMap((entry: unknown) => {
    if (!Array.isArray(entry)) return [];
    const [id, name, supported] = entry as unknown[];
    return Number.isSafeInteger(id) && (id as number) > 0 && typeof name === 'string' && name.trim() !== ''
      ? [{ id: id as number, name, supported: supported !== false }]
      : [];
  });
}

/**
 * Reads the item spells when `wanted`: staves cast in staff mode, every other item type in wand mode. A game
 * that names no item values, or a form without a builder client, leaves them unavailable.
 */
export function useItemSpells(
  builder: BuilderClient | undefined,
  itemType: string | undefined,
  namedValues: boolean,
  wanted: boolean,
): ItemSpells {
  const [loaded, setLoaded] = useState<{ builder: BuilderClient; mode: string; spells: ItemSpells }>();
  const mode = itemType === 'STAFF' ? 'STAFF' : 'WAND';
  useEffect(() => {
    if (!wanted || !builder || !namedValues) return;
    let current = true;
    const settle = (spells: ItemSpells) => current && setLoaded({ builder, mode, spells });
    objectValues(builder, mode).then(
      (answer) => settle({ state: 'ready', spells: itemSpellChoices(answer.spells) }),
      (error: unknown) =>
        settle({ state: 'failed', error: error instanceof Error ? error.message : String(error) }),
    );
    return () => {
      current = false;
    };
  }, [builder, mode, namedValues, wanted]);
  if (!builder || !namedValues) return { state: 'unavailable' };
  return loaded?.builder === builder && loaded.mode === mode ? loaded.spells : { state: 'loading' };
}
