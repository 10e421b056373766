/**
 * The guide's reading area. With a guide character whose game offers inspection, ability names in it open
 * the ability's card for that character, and the ability lookup field sits above the page.
 */
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { inspectionAnchor } from '../character/inspection/availability';
import { useInspectionPopup, type InspectionPopupSession } from '../character/inspection/useInspectionPopup';

/** The longest ability name the lookup takes. */
const LOOKUP_LENGTH = 120;

function AbilityLookup() {
  const [text, setText] = useState('');
  const button = useRef<HTMLButtonElement>(null);
  const name = text.trim();
  return (
    <div className="guide-lookup">
      <label>
        Skill or spell name
        <input
          type="text"
          value={text}
          maxLength={LOOKUP_LENGTH}
          placeholder="Exact name, such as true sight"
          onChange={(event) => setText(event.target.value)}
          onKeyDown={(event) => {
            if (event.key !== 'Enter' || name === '') return;
            event.preventDefault();
            button.current?.click();
          }}
        />
      </label>
      <button
        ref={button}
        type="button"
        disabled={name === ''}
        {...inspectionAnchor({ source: 'ability', name }, true)}
      >
        Inspect skill or spell
      </button>
      <p className="guide-note">
        Hover, focus or select Inspect for your character’s requirements, proficiency and known cost. This
        does not use the ability.
      </p>
    </div>
  );
}

interface ReadingProps {
  /** Changes when the reader should start again at the top. */
  readonly place: string;
  readonly children: (inspection: boolean) => ReactNode;
}

function Reading({
  place,
  inspection,
  handlers,
  popup,
  children,
}: ReadingProps & {
  readonly inspection: boolean;
  readonly handlers?: object;
  readonly popup?: ReactNode;
}) {
  const area = useRef<HTMLDivElement>(null);
  useEffect(() => {
    area.current?.scrollTo?.({ top: 0 });
  }, [place]);
  return (
    <div ref={area} className="guide-reading" {...handlers}>
      {inspection && <AbilityLookup />}
      {children(inspection)}
      {popup}
    </div>
  );
}

function InspectingReading({
  session,
  ...props
}: ReadingProps & { readonly session: InspectionPopupSession }) {
  const { handlers, popup, available } = useInspectionPopup(session);
  return <Reading {...props} inspection={available} handlers={handlers} popup={popup} />;
}

export function GuideReading({
  session,
  ...props
}: ReadingProps & { readonly session: InspectionPopupSession | undefined }) {
  return session ? (
    <InspectingReading {...props} session={session} />
  ) : (
    <Reading {...props} inspection={false} />
  );
}
