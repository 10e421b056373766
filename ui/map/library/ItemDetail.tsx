/** An item's page: what it is, what it does, and every listed way to get it. */
import type { IndexedCodex, LibraryItem } from './codexIndex';
import { formatName, itemClassLimits, itemLevel, itemSlot, itemStatsText } from './itemValues';
import { itemSourceLimit, slotLabels } from './libraryTables';
import { sourceText } from './sourceText';
import { DetailHead, Facts } from './DetailParts';

/** "NO" flags that tell a player something; the rest are class restrictions shown under "Cannot use". */
const shownNoFlags = new Set(['NODROP', 'NORENT', 'NODONATE']);

export interface ItemDetailProps {
  readonly codex: IndexedCodex;
  readonly item: LibraryItem;
  /** Offered as the "×" button when given. */
  readonly onClose?: () => void;
  readonly onMob: (vnum: number) => void;
  readonly onItem: (vnum: number) => void;
}

function whereToGet(codex: IndexedCodex, item: LibraryItem, props: ItemDetailProps) {
  const sources = item.sources ?? [];
  if (item.forged)
    return <p>A forged base item: it drops with rolled stats in zones that have forge drops.</p>;
  if (sources.length === 0)
    return <p>Not placed by any zone reset. It may come from a quest, a builder, or special code.</p>;
  const rest = sources.length - itemSourceLimit;
  return (
    <>
      <ul className="library-links">
        {sources.slice(0, itemSourceLimit).map((source, index) => {
          const { text, mob, item: container } = sourceText(codex, source);
          const open =
            mob !== undefined
              ? () => props.onMob(mob)
              : container !== undefined
                ? () => props.onItem(container)
                : undefined;
          return (
            <li key={index}>
              {open ? (
                <button type="button" className="library-link" onClick={open}>
                  {text}
                </button>
              ) : (
                text
              )}
            </li>
          );
        })}
      </ul>
      {rest > 0 && <p>{`…and ${rest} more.`}</p>}
    </>
  );
}

export function ItemDetail(props: ItemDetailProps) {
  const { codex, item, onClose } = props;
  const slot = itemSlot(item);
  const summary = [
    formatName(item.type ?? ''),
    ...(slot ? [slotLabels.get(slot) ?? slot] : []),
    `level ${itemLevel(item)}`,
    `#${item.vnum}`,
  ].join(' · ');
  const limits = itemClassLimits(item);
  const flags = [
    ...(item.flags ?? []).filter((flag) => !flag.startsWith('NO') || shownNoFlags.has(flag)),
    ...(item.flags2 ?? []),
  ].map(formatName);
  const definedIn = item.zone === undefined ? '' : (codex.zone.get(item.zone)?.name ?? String(item.zone));
  return (
    <article className="library-detail" aria-label={item.name}>
      <DetailHead name={item.name} closeLabel="Close item details" onClose={onClose} />
      <p className="library-summary">{summary}</p>
      <p>{itemStatsText(item) || 'No stats.'}</p>
      <Facts
        facts={[
          ['Weight', String(item.weight ?? 0)],
          ['Value', `${item.cost ?? 0} coins`],
          ['Rent', `${item.rent ?? 0} a day`],
          ['Defined in', definedIn],
          ['Cannot use', limits.join(', ')],
          ['Flags', flags.join(', ')],
        ]}
      />
      <h4>Where to get it</h4>
      {whereToGet(codex, item, props)}
    </article>
  );
}
