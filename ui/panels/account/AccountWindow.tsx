import { useEffect, useRef, useState } from 'react';
import type { GoldTracker } from '../goldTracker';
import { useSessionsFacts } from '../../character/viewHooks';
import { ToolWindow } from '../../components/ToolWindow';
import { targetLabel } from '../../foundation/gameTargets';
import { accountTexts, isLoggedIn } from '../../session/accountRequest';
import type { SessionData } from '../../session/sessionData';
import { AccountAliasesSection } from './AccountAliasesSection';
import { AccountCards, NoAccountCard } from './AccountCards';
import { AccountPromptSection } from './AccountPromptSection';
import type { AccountWindowSession } from './accountSession';
import { CommunityPanel } from './CommunityPanel';
import { InventoryView, VaultView } from './AccountItems';
import { useAccountLoad } from './useAccountLoad';
import './account.css';

export type AccountSection = 'vault' | 'inventory' | 'aliases' | 'prompt' | 'achievements' | 'leaderboards';

const sections: readonly [AccountSection, string][] = [
  ['vault', 'Vault'],
  ['inventory', 'Inventory'],
  ['aliases', 'Account aliases'],
  ['prompt', 'Account prompt'],
  ['achievements', 'Achievements'],
  ['leaderboards', 'Leaderboards'],
];

/** How long after a typed bank or vault command the window reloads, so the game has answered it. */
export const actionReloadMs = 500;

export interface AccountWindowProps {
  readonly sessions: readonly AccountWindowSession[];
  readonly names: ReadonlyMap<string, string>;
  readonly startId?: string;
  readonly onClose: () => void;
  readonly gold?: GoldTracker;
}

/** What the window shows of a session: who plays in it, on which account, and where. */
const shownFacts = (data: SessionData): readonly unknown[] => [
  data.epoch,
  data.state,
  data.status?.name,
  data.status?.account,
  data.status?.level,
  data.status?.class,
  data.room?.num,
];

/**
 * The shared bank, gear vault, aliases, prompt and records of the account of one chosen character window.
 * Bank and vault actions are typed into that character's game as commands; the window only shows.
 */
export function AccountWindow({ sessions, names, startId, onClose, gold }: AccountWindowProps) {
  useSessionsFacts(sessions, shownFacts);
  const [chosenId, setChosenId] = useState(
    () => sessions.find((session) => session.id === startId)?.id ?? sessions[0]?.id ?? '',
  );
  const [section, setSection] = useState<AccountSection>('vault');
  const [refresh, setRefresh] = useState(0);
  const session = sessions.find((each) => each.id === chosenId) ?? sessions[0];
  const community = section === 'achievements' || section === 'leaderboards';
  const loaded = useAccountLoad(session, !community, refresh);
  // The reloads still due after typed commands; closing the window cancels them.
  const reloads = useRef(new Set<number>());
  useEffect(() => {
    const due = reloads.current;
    return () => due.forEach((timer) => window.clearTimeout(timer));
  }, []);
  const act = (command: string) => {
    session?.send(command);
    const timer = window.setTimeout(() => {
      reloads.current.delete(timer);
      setRefresh((count) => count + 1);
    }, actionReloadMs);
    reloads.current.add(timer);
  };
  const summary = loaded.summary;
  const account = summary?.account ?? '';

  const sectionBody = () => {
    if (!session) return null;
    if (community) {
      return (
        <CommunityPanel
          session={session}
          tab={section === 'achievements' ? 'achievements' : 'leaderboards'}
          account={typeof session.data.status?.account === 'string' ? session.data.status.account : ''}
          refresh={refresh}
        />
      );
    }
    if (!isLoggedIn(session)) return <p className="account-hint">{accountTexts.notLoggedIn}</p>;
    if (!summary) {
      return (
        <>
          {loaded.error !== '' && (
            <p role="alert" className="account-error">
              Account data is unavailable: {loaded.error}
            </p>
          )}
          <p className="account-hint">
            {loaded.loading
              ? 'Asking the game…'
              : 'The game did not answer. It may not have this feature yet.'}
          </p>
        </>
      );
    }
    if (account === '') {
      return (
        <>
          <NoAccountCard session={session} summary={summary} act={act} />
          <h3>Inventory</h3>
          <InventoryView loaded={loaded} session={session} act={act} />
        </>
      );
    }
    return (
      <>
        {loaded.error !== '' && (
          <p role="alert" className="account-error">
            Account data is unavailable: {loaded.error}
          </p>
        )}
        <AccountCards summary={summary} act={act} gold={gold} />
        {section === 'vault' && <VaultView loaded={loaded} session={session} act={act} />}
        {section === 'inventory' && <InventoryView loaded={loaded} session={session} act={act} />}
        {section === 'aliases' && (
          <AccountAliasesSection
            key={`${session.id} ${account}`}
            session={session}
            account={account}
            refresh={refresh}
          />
        )}
        {section === 'prompt' && (
          <AccountPromptSection
            key={`${session.id} ${account}`}
            session={session}
            account={account}
            refresh={refresh}
          />
        )}
      </>
    );
  };

  return (
    <ToolWindow id="account">
      <section className="modal account-window" role="dialog" aria-modal="true" aria-label="Account">
        <header className="modal-head">
          <h2>Account</h2>
          <select
            aria-label="Character"
            value={session?.id ?? ''}
            onChange={(event) => setChosenId(event.target.value)}
          >
            {sessions.map((each) => (
              <option key={each.id} value={each.id}>
                {names.get(each.id) ?? each.id} · {targetLabel(each.gameApiUrl)}
              </option>
            ))}
          </select>
          <span className="account-grow" />
          <button type="button" onClick={() => setRefresh((count) => count + 1)}>
            Refresh
          </button>
          <button type="button" onClick={onClose}>
            Close
          </button>
        </header>
        <div className="modal-body account-body">
          <div role="tablist" aria-label="Account sections" className="account-tabs">
            {sections.map(([id, label]) => (
              <button
                type="button"
                role="tab"
                key={id}
                aria-selected={id === section}
                className={id === section ? 'chosen' : undefined}
                onClick={() => setSection(id)}
              >
                {label}
              </button>
            ))}
          </div>
          {sectionBody()}
        </div>
      </section>
    </ToolWindow>
  );
}
