import { useEffect, useState } from 'react';
import { invoke, isDesktop } from '../host';
import { artworkUrl } from '../map/artwork';
import { clientName, clientVersion } from './clientIdentity';
import { useMainPrefs } from './mainWindowSettings';
import { WindowFacts } from './WindowFacts';

type HostAnswer =
  | { readonly state: 'waiting' }
  | { readonly state: 'answered'; readonly version: string }
  | { readonly state: 'failed'; readonly error: string };

/** The desktop host's own version, asked once; none in a browser. */
function useHostVersion(): HostAnswer | null {
  const [answer, setAnswer] = useState<HostAnswer>({ state: 'waiting' });
  useEffect(() => {
    if (!isDesktop) return;
    let current = true;
    invoke('plugin:app|version').then(
      (version) => {
        if (current) {
          setAnswer({
            state: 'answered',
            version: typeof version === 'string' ? version : JSON.stringify(version),
          });
        }
      },
      (error: string) => {
        if (current) setAnswer({ state: 'failed', error });
      },
    );
    return () => {
      current = false;
    };
  }, []);
  return isDesktop ? answer : null;
}

function hostLine(answer: HostAnswer | null): string {
  if (answer === null) return 'Running in a browser: the desktop features are off.';
  switch (answer.state) {
    case 'waiting':
      return 'Asking the desktop host…';
    case 'answered':
      return `Desktop host version ${answer.version}.`;
    case 'failed':
      return `The desktop host did not answer: ${answer.error}`;
  }
}

/**
 * What the main window shows until the main application frame is built: the product, which window this
 * is, whether the desktop host answers, and one picture. It already keeps the main window's preferences,
 * so the game text size follows every change.
 */
export function MainApplication() {
  useMainPrefs();
  const hostAnswer = useHostVersion();
  const picture = artworkUrl('overworld');
  return (
    <main className="window-intro">
      <h1>{clientName}</h1>
      <p className="window-intro__note">Version {clientVersion}</p>
      <p>This is the main window.</p>
      <p>{hostLine(hostAnswer)}</p>
      {isDesktop && <WindowFacts />}
      {picture && <img className="window-intro__artwork" src={picture} alt="The overworld" />}
    </main>
  );
}
