/**
 * The side panel: party frames with vitals and buff chips, the room's occupants and the meters. Clicks on
 * frames and chips send commands from the right character: click rules, buff clicks and, for a missing buff,
 * the character that can cast it.
 */
import './panels.css';
import type { CombatMeters } from './combatMeters';
import type { FramesSettings } from '../character/framesSettings';
import { GoldSummary } from './GoldSummary';
import type { GoldTracker } from './goldTracker';
import { MetersPanel } from './MetersPanel';
import { panelGame, type PanelSession } from './panelCommands';
import { PartyFrames } from './PartyFrames';
import { RoomFrames } from './RoomFrames';
import { useSessionValue } from '../character/viewHooks';

export type { PanelSession } from './panelCommands';

export interface SidePanelProps {
  readonly sessions: readonly PanelSession[];
  readonly masterId: string | null;
  readonly focusId: string | null;
  readonly settings: FramesSettings;
  readonly meters?: CombatMeters;
  /** Shown under the meters for the master's account. */
  readonly gold?: GoldTracker;
  readonly onFocusCharacter: (id: string) => void;
}

/** The side panel's sections that draw the party and the fight. */
export type PanelSection = 'party' | 'room' | 'meters';

const sectionLabels: Readonly<Record<PanelSection, string>> = {
  party: 'Party',
  room: 'Room',
  meters: 'Meters',
};

/**
 * Every section in one column, framed as the main window's side dock frames them: for the frames pop-out and
 * wherever the dock is not at hand.
 */
export function SidePanel(props: SidePanelProps) {
  const sections: PanelSection[] = props.meters ? ['party', 'room', 'meters'] : ['party', 'room'];
  return (
    <div className="panel-sections">
      {sections.map((section) => (
        <section key={section} className={`dock dock-${section}`} aria-label={sectionLabels[section]}>
          <h2 className="dock-title">{sectionLabels[section]}</h2>
          {/* The frames scroll when there are many; from the keyboard too, where a frame holds no control. */}
          <div className="dock-body" tabIndex={0}>
            <SidePanelSection {...props} section={section} />
          </div>
        </section>
      ))}
    </div>
  );
}

/** The meters and, for the master's account, the gold earned. */
function MetersFrames({ sessions, masterId, meters, gold }: SidePanelProps) {
  const { master } = panelGame(sessions, masterId);
  const account = useSessionValue(master, ({ status }) =>
    typeof status?.account === 'string' ? status.account : '',
  );
  return meters ? (
    <>
      <MetersPanel meters={meters} />
      {gold && account !== '' && <GoldSummary gold={gold} account={account} />}
    </>
  ) : null;
}

/**
 * The contents of one section of the side panel. Each section follows only the data it draws, so a hit or a
 * room update redraws the sections it touches and leaves the others alone.
 */
export function SidePanelSection(props: SidePanelProps & { readonly section: PanelSection }) {
  if (props.section === 'party') return <PartyFrames {...props} />;
  if (props.section === 'room') return <RoomFrames {...props} />;
  return <MetersFrames {...props} />;
}
