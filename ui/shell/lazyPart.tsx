/**
 * A part of the interface that the first screen does not need: its script is a chunk of its own, fetched
 * the first time the part is shown, so the page starts without it. Until the chunk is in, a short status
 * says what is on its way; a chunk that cannot be fetched (a browser page older than the site it came
 * from) says so and leaves the rest of the window working.
 */
import {
  lazy,
  type Attributes,
  Suspense,
  type FunctionComponent,
  type PropsWithRef,
  type ReactNode,
} from 'react';
import './lazyPart.css';

function PartFailed({ name }: { readonly name: string }): ReactNode {
  return (
    <p className="part-loading" role="alert">
      {`The ${name} could not be loaded. Reload the page to try again.`}
    </p>
  );
}

/**
 * The component `load` gives, under the same props, loaded on first use. `name` says what it is in the
 * loading status ("Loading the <name>…").
 */
export function lazyPart<P extends object>(
  name: string,
  load: () => Promise<FunctionComponent<P>>,
): FunctionComponent<P> {
  const failed: FunctionComponent<P> = () => <PartFailed name={name} />;
  const Part = lazy(() =>
    load().then(
      (component) => ({ default: component }),
      () => ({ default: failed }),
    ),
  );
  function LazyPart(props: P) {
    return (
      <Suspense
        fallback={
          <p className="part-loading" role="status">
            {`Loading the ${name}…`}
          </p>
        }
      >
        <Part {...(props as PropsWithRef<P> & Attributes)} />
      </Suspense>
    );
  }
  return LazyPart;
}
