/**
 * The side panel's frame: its sections in the arranged order and heights, each with its heading and the
 * content mounted for it, plus the panel's own "Hide all" and "Pop out". The party frames, the room, the
 * mini map and the meters are drawn by their own views, handed in through `contents`.
 */
import type { CSSProperties, ReactNode } from 'react';
import type { DockSection } from '../layout';
import { FrameSettingsButton } from '../settings/FrameSettingsButton';
import type { DockArrangement } from './dockArrangement';

export const dockLabels: Record<DockSection, string> = {
  map: 'Map',
  party: 'Party',
  room: 'Room',
  meters: 'Meters',
};

/** A section without a stored height and without a default gets this many pixels. */
const otherSectionHeight = 180;

export interface SideDockProps {
  readonly arrangement: DockArrangement;
  /** What each section shows; a section without content shows its frame only. */
  readonly contents: { readonly [Section in DockSection]?: ReactNode };
  /** No character window is open. */
  readonly empty: boolean;
  readonly onHideAll: () => void;
  /** Takes a rearranged panel; absent where the panel cannot be rearranged (narrow screens). */
  readonly onDock?: (arrangement: DockArrangement) => void;
  /** Opens the frames in their own window; absent where that cannot be done now. */
  readonly onPopout?: () => void;
  /** Opens the frame settings. */
  readonly onOpenSettings?: () => void;
}

/** The section that takes the space the others leave: Party when it has no height of its own, else the last. */
export function fillingSection(
  shown: readonly DockSection[],
  arrangement: DockArrangement,
): DockSection | undefined {
  if (shown.includes('party') && arrangement.heights.party === undefined) return 'party';
  return shown.at(-1);
}

/**
 * How a section takes its share of the panel. The filling section starts from its content and takes what
 * the others leave, so a short panel squeezes the others before the party frames go below one member's
 * card. A list (party, room, meters) is as tall as what it holds, up to its height: an empty section
 * neither hoards space nor cuts its few lines short. The mini map draws into whatever height it is given,
 * so it starts from its height and, when the panel is short, gives way first (its shrink weight dwarfs the
 * lists'); only once it is down to its least do the sections shrink in proportion.
 */
function sectionSize(section: DockSection, filling: boolean, height: number): CSSProperties {
  if (filling) return { flex: '1 1 auto' };
  if (section === 'map') return { flex: `0 ${mapGivesWay} ${height}px` };
  return { flex: '0 1 auto', maxHeight: height };
}

/** The map's shrink weight against a list's 1. */
const mapGivesWay = 1000;

export function SideDock({
  arrangement,
  contents,
  empty,
  onHideAll,
  onDock,
  onPopout,
  onOpenSettings,
}: SideDockProps) {
  const shown = arrangement.order.filter((section) => !arrangement.hidden.includes(section));
  const filling = fillingSection(shown, arrangement);
  const toggle = (section: DockSection) => {
    const hidden = arrangement.hidden.includes(section)
      ? arrangement.hidden.filter((other) => other !== section)
      : [...arrangement.hidden, section];
    onDock?.({ ...arrangement, hidden });
  };
  return (
    <aside className="side-panel" aria-label="Party and enemies">
      <div className="side-panel-head" role="group" aria-label="Side panel layout">
        {onDock &&
          arrangement.order.map((section) => (
            <button
              key={section}
              type="button"
              aria-pressed={!arrangement.hidden.includes(section)}
              aria-label={`Show or hide ${dockLabels[section]}`}
              title={`Show or hide ${dockLabels[section]}`}
              onClick={() => toggle(section)}
            >
              {dockLabels[section]}
            </button>
          ))}
        {onOpenSettings && <FrameSettingsButton onClick={onOpenSettings} />}
        <button
          type="button"
          title="Hide all frames: the whole side panel. Show frames in the top bar brings it back"
          onClick={onHideAll}
        >
          Hide all
        </button>
        <button
          type="button"
          title="Open the frames in their own window"
          disabled={!onPopout}
          onClick={onPopout}
        >
          Pop out
        </button>
      </div>
      {shown.map((section) => {
        const height = arrangement.heights[section] ?? otherSectionHeight;
        return (
          <section
            key={section}
            className={`dock dock-${section}`}
            aria-label={dockLabels[section]}
            style={sectionSize(section, section === filling, height)}
          >
            {/* The mini map heads itself with the zone's name beside its "Map". */}
            {section !== 'map' && <h2 className="dock-title">{dockLabels[section]}</h2>}
            {/* The frames scroll when there are many; from the keyboard too, where a frame holds no control. */}
            <div className="dock-body" tabIndex={0}>
              {contents[section] ??
                (section === 'party' && empty && <p className="empty">Log a character in to see it here.</p>)}
            </div>
          </section>
        );
      })}
    </aside>
  );
}
