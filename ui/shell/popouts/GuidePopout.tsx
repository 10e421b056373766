/**
 * The guide as the whole page of its pop-out: it reads and acts through the main window's mirrored
 * sessions, and asks the main window to open the map, the library, the profiles or the settings.
 */
import type { MainWindowMirror } from '../hub/mainWindowMirror';
import type { GuideLinkView } from '../hub/windowMessage';
import { useMirroredSessions, viewedMirror } from './popoutMirror';
import { useSessionNames } from '../useSessionNames';
import { GuidePanel } from '../../guide/GuidePanel';

export function GuidePopout({
  mirror,
  onClose,
}: {
  readonly mirror: MainWindowMirror;
  readonly onClose: () => void;
}) {
  const sessions = useMirroredSessions(mirror);
  const names = useSessionNames(sessions);
  const open = (view: GuideLinkView) => () => mirror.tell({ t: 'open-guide-link', view });
  return (
    <GuidePanel
      popout
      sessions={sessions}
      names={names}
      startId={viewedMirror(mirror)?.id ?? null}
      onClose={onClose}
      onMap={(zone, character) =>
        mirror.tell({
          t: 'open-guide-link',
          view: 'map',
          ...(zone !== undefined && { zone }),
          ...(character !== null && { character }),
        })
      }
      onLibrary={open('library')}
      onProfiles={open('profiles')}
      onSettings={open('settings')}
    />
  );
}
