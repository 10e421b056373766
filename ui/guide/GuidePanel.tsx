/**
 * The guide: fixed topics in six sections and a page per class, read with or without a character. With a
 * logged-in guide character it can send the novice guide's commands (behind the beginner gate), ask the
 * game for a class's help, and look abilities up. A floating box over the main window, or the whole page
 * of the guide pop-out.
 */
import './guide.css';
import { useMemo, useReducer, useState, type CSSProperties } from 'react';
import { engineApiUrl } from '../session/engineEndpoints';
import type { InspectionPopupSession } from '../character/inspection/useInspectionPopup';
import type { SessionData } from '../session/sessionData';
import { useSessionsFacts } from '../character/viewHooks';
import {
  guideActionGate,
  isLoggedIn,
  levelOf,
  sendForGuideCharacter,
  type GuideSession,
} from './guideActions';
import { classKey } from '../session/party';
import { guideClasses } from './guideClasses';
import { GuideClassPage } from './GuideClassPage';
import { GuideHome } from './GuideHome';
import { CLASSES_SECTION, guideListing, type GuideSection } from './guideListing';
import { navigate, startNavigation } from './guideNavigation';
import { GuideReading } from './GuideReading';
import { GuideTopicPage, type GuideLinks } from './GuideTopicPage';
import { useClassGuides } from './useClassGuides';
import { guideCategories, guideTopics } from '../components/guideTopics';

/** What the guide needs of a session or a pop-out's mirror of one. */
export interface GuidePanelSession extends GuideSession, InspectionPopupSession {
  readonly gameApiUrl: string | null;
}

export interface GuidePanelProps {
  readonly sessions: readonly GuidePanelSession[];
  /** Window id to character name. */
  readonly names: ReadonlyMap<string, string>;
  /** The window first chosen as guide character; none reads without one. */
  readonly startId: string | null;
  readonly onClose: () => void;
  /** Present where the guide can move to a pop-out of its own. */
  readonly onPopout?: () => void;
  /** The guide is the whole page of its pop-out. */
  readonly popout?: boolean;
  readonly onMap: (zone: number | undefined, characterId: string | null) => void;
  readonly onLibrary: () => void;
  readonly onProfiles: () => void;
  readonly onSettings: () => void;
}

/** What the guide shows of each session: whether it is logged in, its name and its level. */
const guideFacts = (data: SessionData) => [data.state, data.status];

const sections: readonly GuideSection[] = [null, ...guideCategories, CLASSES_SECTION];
const sectionLabel = (section: GuideSection) => section ?? 'All topics';
const ALL_TOPICS = '';

/** Space kept between the expanded box and the window's edges and top bar. */
const EXPANDED_MARGIN = 12;

function expandedPlacement(): CSSProperties {
  const top = document.getElementById('client-toolbar')?.getBoundingClientRect().bottom ?? 0;
  return { top: top + EXPANDED_MARGIN };
}

export function GuidePanel(props: GuidePanelProps) {
  const { sessions, names, popout = false } = props;
  useSessionsFacts(sessions, guideFacts);
  const [characterId, setCharacterId] = useState<string | null>(props.startId);
  const [place, dispatch] = useReducer(navigate, startNavigation);
  const [status, setStatus] = useState('');
  const [expanded, setExpanded] = useState<CSSProperties | null>(null);

  const character = sessions.find((session) => session.id === characterId);
  const loggedIn = character !== undefined && isLoggedIn(character.data);
  const characterName = character && loggedIn ? (names.get(character.id) ?? character.id) : undefined;
  const address = character?.gameApiUrl ?? engineApiUrl();
  const load = useClassGuides(address);
  const guides = load.kind === 'loaded' ? load.guides : null;
  const listing = useMemo(
    () => guideListing(place.search, place.section, guides),
    [place.search, place.section, guides],
  );

  // A new page or character starts with a clean status line.
  const [statusPlace, setStatusPlace] = useState(`${place.page}|${characterId}`);
  const readingPlace = `${place.page}|${characterId}`;
  if (statusPlace !== readingPlace) {
    setStatusPlace(readingPlace);
    setStatus('');
  }

  const send = (command: string, gated: boolean) =>
    setStatus(sendForGuideCharacter(character, characterName ?? '', command, gated));
  const linkCharacter = loggedIn ? characterId : null;
  const links: GuideLinks = {
    onMap: (zone) => props.onMap(zone, linkCharacter),
    onLibrary: props.onLibrary,
    onProfiles: props.onProfiles,
    onSettings: props.onSettings,
  };
  const open = (page: string) => dispatch({ kind: 'open', page });
  const chooseSection = (section: GuideSection) => dispatch({ kind: 'section', section });

  const renderPage = (inspection: boolean) => {
    const page = place.page;
    const topic = page === null ? undefined : guideTopics.find((entry) => entry.id === page);
    if (topic)
      return (
        <GuideTopicPage
          topic={topic}
          character={characterName}
          gate={guideActionGate(character)}
          onAction={(command) => send(command, true)}
          links={links}
          onOpen={open}
          onClasses={() => chooseSection(CLASSES_SECTION)}
        />
      );
    const chosenClass = page?.startsWith('class:')
      ? guideClasses.find(([name]) => classKey(name) === page.slice('class:'.length))
      : undefined;
    if (chosenClass)
      return (
        <GuideClassPage
          name={chosenClass[0]}
          description={chosenClass[1]}
          load={load}
          inspection={inspection}
          canAsk={loggedIn}
          onAskHelp={(command) => send(command, false)}
        />
      );
    return (
      <GuideHome listing={listing} onOpen={open} onClientSection={() => chooseSection('Using the client')} />
    );
  };

  // The pop-out's page is the guide, so its title is the page's heading as in every pop-out.
  const Heading = popout ? 'h1' : 'h2';
  const className = ['guide-panel', popout ? 'guide-popout' : 'guide-floating', expanded && 'guide-expanded']
    .filter(Boolean)
    .join(' ');
  return (
    <section
      className={className}
      style={expanded ?? undefined}
      role={popout ? undefined : 'dialog'}
      aria-label="Guide"
    >
      <header className="guide-head">
        <Heading>Guide</Heading>
        <select
          aria-label="Guide character"
          value={characterId ?? ''}
          onChange={(event) => setCharacterId(event.target.value === '' ? null : event.target.value)}
        >
          <option value="">Read without a character</option>
          {sessions.map((session) => {
            const name = names.get(session.id) ?? session.id;
            const level = levelOf(session.data);
            return (
              <option key={session.id} value={session.id}>
                {isLoggedIn(session.data)
                  ? `${name} · level ${String(level ?? '?')}`
                  : `${name} (not logged in)`}
              </option>
            );
          })}
        </select>
        <span className="guide-head-gap" />
        {!popout && (
          <button type="button" onClick={() => setExpanded(expanded ? null : expandedPlacement())}>
            {expanded ? 'Restore size' : 'Expand'}
          </button>
        )}
        {props.onPopout && (
          <button type="button" onClick={props.onPopout}>
            Pop out
          </button>
        )}
        <button type="button" onClick={props.onClose}>
          Close
        </button>
      </header>
      <div className="guide-tools">
        <button type="button" disabled={place.back.length === 0} onClick={() => dispatch({ kind: 'back' })}>
          Back
        </button>
        <button type="button" onClick={() => dispatch({ kind: 'home' })}>
          Home
        </button>
        <input
          type="search"
          aria-label="Search topics, commands or classes"
          placeholder="Search topics, commands or classes"
          value={place.search}
          onChange={(event) => dispatch({ kind: 'search', search: event.target.value })}
        />
      </div>
      <div className="guide-body">
        <nav className="guide-sections" aria-label="Guide sections">
          {sections.map((section) => (
            <button
              key={sectionLabel(section)}
              type="button"
              aria-pressed={place.section === section}
              onClick={() => chooseSection(section)}
            >
              {sectionLabel(section)}
            </button>
          ))}
        </nav>
        <select
          className="guide-section-choice"
          aria-label="Guide section"
          value={place.section ?? ALL_TOPICS}
          onChange={(event) => chooseSection((event.target.value || null) as GuideSection)}
        >
          {sections.map((section) => (
            <option key={sectionLabel(section)} value={section ?? ALL_TOPICS}>
              {sectionLabel(section)}
            </option>
          ))}
        </select>
        <GuideReading key={characterId ?? ''} session={loggedIn ? character : undefined} place={readingPlace}>
          {renderPage}
        </GuideReading>
      </div>
      <p className="guide-status" role="status">
        {status}
      </p>
    </section>
  );
}
