/** A mobile's page: its numbers, where it loads, any hidden treasure, and the items it is known to hold. */
import type { IndexedCodex, LibraryMob } from './codexIndex';
import { hasHiddenTreasure, itemStatsText } from './itemValues';
import { heldLabels, loadRoomLimit } from './libraryTables';
import { DetailHead, Facts } from './DetailParts';

export interface MobDetailProps {
  readonly codex: IndexedCodex;
  readonly mob: LibraryMob;
  readonly onClose?: () => void;
  readonly onItem: (vnum: number) => void;
}

function dice(values: readonly number[] | undefined, alwaysBonus: boolean): string {
  const [count = 0, sides = 0, bonus = 0] = values ?? [];
  return `${count}d${sides}${alwaysBonus || bonus !== 0 ? `+${bonus}` : ''}`;
}

function loadsIn(rooms: readonly number[]): string {
  if (rooms.length === 0) return 'no zone reset';
  const more = rooms.length > loadRoomLimit ? ', …' : '';
  const noun = rooms.length === 1 ? 'room' : 'rooms';
  return `${rooms.length} ${noun} (${rooms.slice(0, loadRoomLimit).join(', ')}${more})`;
}

export function MobDetail({ codex, mob, onClose, onItem }: MobDetailProps) {
  const zone =
    mob.zone === undefined ? 'zone unknown' : (codex.zone.get(mob.zone)?.name ?? `zone ${mob.zone}`);
  const treasure = hasHiddenTreasure(mob);
  const held = codex.held.get(mob.vnum) ?? [];
  const flags = (mob.flags ?? []).filter((flag) => flag !== 'ISNPC');
  return (
    <article className="library-detail" aria-label={mob.name}>
      <DetailHead name={mob.name} closeLabel="Close mob details" onClose={onClose} />
      <p className="library-summary">{`Level ${mob.level ?? 0} · defined in ${zone} · #${mob.vnum}`}</p>
      <Facts
        facts={[
          ['Hit points', dice(mob.hit_dice, true)],
          ['Damage', dice(mob.damage_dice, false)],
          ['Armor class', String(mob.armor ?? 0)],
          ['Hitroll', String(mob.hitroll ?? 0)],
          ['Alignment', String(mob.alignment ?? 0)],
          ['Gold', (mob.gold ?? 0).toLocaleString()],
          ['Experience', (mob.exp ?? 0).toLocaleString()],
          ['Flags', flags.join(', ')],
          ['Loads in', loadsIn(mob.rooms ?? [])],
        ]}
      />
      {treasure && (
        <section aria-label="Hidden treasure">
          <h4>Hidden treasure</h4>
          <p>
            This foe may guard a rare reward worth seeking. Ask a Bard to use <b>Know History</b> to uncover
            its story and details.
          </p>
        </section>
      )}
      <h4>Known items</h4>
      {held.length === 0 ? (
        <p>{`No ordinary items listed.${treasure ? ' Hidden rewards are not included in this count.' : ''}`}</p>
      ) : (
        <ul className="library-links">
          {held.map(({ item, how }, index) => (
            <li key={index}>
              <button type="button" className="library-link" onClick={() => onItem(item.vnum)}>
                {`${heldLabels[how] ?? how}: ${item.name}`}
                <span className="library-row-text">{itemStatsText(item)}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </article>
  );
}
