//  1)
	*/od"lectry.
			s.Limit+