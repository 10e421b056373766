/**
 * The side panel beside the character windows, with its resize bar on a wide screen: the mini map, the
 * party, the room and the meters in the panel's frame. It follows the windows, the side panel's settings
 * and the pop-outs for itself.
 */
import { memo, type ReactNode } from 'react';
import { useStore } from '../../components/useStore';
import { MiniMap } from '../../map/views/MiniMap';
import { SidePanelSection } from '../../panels/SidePanel';
import type { DockSection } from '../layout';
import type { DockArrangement } from './dockArrangement';
import { layoutFromDock } from './dockArrangement';
import { usePanelFacts, usePopoutControls, useSessions, type MainWindowPart } from './frameReads';
import { LayoutSplitter } from './LayoutSplitter';
import { dockWidthAfterDrag } from './resizeBars';
import { SideDock } from './SideDock';

export interface SidePanelDockProps extends MainWindowPart {
  readonly arrangement: DockArrangement;
  readonly roomMapOpen: boolean;
  /** A narrow screen shows one section as a view: no resize bar, no rearranging. */
  readonly narrow: boolean;
  /** "Hide all", and the mini map's hiding on a narrow screen. */
  readonly onHide: () => void;
}

export const SidePanelDock = memo(function SidePanelDock(props: SidePanelDockProps) {
  const { frame, tools, layout, setLayout, narrow } = props;
  const panel = usePanelFacts(frame);
  const sessions = useSessions(frame);
  const empty = useStore(frame.windows, (windows) => windows.state.windows.length === 0);
  const popouts = usePopoutControls(frame);
  const contents: { readonly [Section in DockSection]?: ReactNode } = {
    map: (
      <MiniMap
        sessions={sessions}
        viewId={panel.focusId ?? panel.masterId}
        onOpen={() => tools.openMap()}
        onHide={() => (narrow ? props.onHide() : setLayout({ miniMap: false }))}
        {...(popouts.openWindow && {
          onPopout: () => popouts.openWindow?.('room-map', 'Room map', 'room-map'),
        })}
      />
    ),
    party: empty ? undefined : <SidePanelSection {...panel} section="party" />,
    room: <SidePanelSection {...panel} section="room" />,
    meters: <SidePanelSection {...panel} section="meters" />,
  };
  return (
    <>
      {!narrow && (
        <LayoutSplitter
          direction="vertical"
          label="Resize the side panel"
          size={layout.dockWidth}
          after={dockWidthAfterDrag}
          onSize={(dockWidth) => setLayout({ dockWidth })}
        />
      )}
      <SideDock
        arrangement={props.arrangement}
        contents={contents}
        empty={empty}
        onHideAll={props.onHide}
        onDock={narrow ? undefined : (next) => setLayout(layoutFromDock(next, layout, props.roomMapOpen))}
        onOpenSettings={() => tools.openSettings('frames')}
        onPopout={popouts.openWindow && (() => popouts.openWindow?.('frames', 'Party and enemies', 'frames'))}
      />
    </>
  );
});
